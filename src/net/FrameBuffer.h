#pragma once
// The wire's framing: every message is the UTF-8 bytes of its text and one NUL byte. The buffer
// keeps a partial message until its end arrives, so a read may hold part of a message, or
// several, and a multi-byte character may be split between reads.

#include <QByteArray>
#include <QString>
#include <deque>

namespace xq {

class FrameBuffer {
  public:
    static constexpr qsizetype kMaxMessage = 64 * 1024;

    // Takes the bytes of one read; false once the peer has sent an oversized message (longer
    // than 64 KiB, or 64 KiB without a terminator): nothing more is taken after that.
    bool append(const QByteArray& bytes);
    bool oversized() const { return oversized_; }
    // The next whole message, decoded, or nothing.
    bool next(QString& message);
    void clear();

    static QByteArray encode(const QString& message);

  private:
    QByteArray pending_;
    std::deque<QByteArray> ready_;
    bool oversized_ = false;
};

}  // namespace xq
