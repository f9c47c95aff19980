/*
 * Cuts each read at NUL bytes, queues every finished message and keeps the unfinished tail; next
 * decodes the queued ones in arrival order, and clear forgets all, the oversized mark too.
 */
#include "net/FrameBuffer.h"

namespace xq {

bool FrameBuffer::append(const QByteArray& bytes) {
    if (oversized_) return false;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = bytes.indexOf('\0', start);
        if (end < 0) break;
        // Bytes held from earlier reads count too; messages finished before the oversized one stay
        // queued for next.
        if (pending_.size() + (end - start) > kMaxMessage) {
            oversized_ = true;
            return false;
        }
        pending_.append(bytes.constData() + start, end - start);
        ready_.push_back(std::move(pending_));
        pending_.clear();
        start = end + 1;
    }
    if (pending_.size() + (bytes.size() - start) > kMaxMessage) {
        oversized_ = true;
        return false;
    }
    pending_.append(bytes.constData() + start, bytes.size() - start);
    return true;
}

bool FrameBuffer::next(QString& message) {
    if (ready_.empty()) return false;
    message = QString::fromUtf8(ready_.front());
    ready_.pop_front();
    return true;
}

void FrameBuffer::clear() {
    pending_.clear();
    ready_.clear();
    oversized_ = false;
}

QByteArray FrameBuffer::encode(const QString& message) {
    QByteArray bytes = message.toUtf8();
    bytes.append('\0');
    return bytes;
}

}  // namespace xq
