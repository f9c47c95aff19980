// Feeds arbitrary bytes to a table in network play the way a peer's stream reaches it: cut into
// reads, framed, and every whole message handed to the receive handler. After each message the
// table must still be in a state the program can be in.
//
// Input: one byte of set-up (bit 0: the table hosts, else it is the guest; bit 1: a hosting table
// has already been greeted), one byte of answers (its bits answer the question boxes and pick the
// guess letters in turn), three bytes that place the cuts between reads, then the stream.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "board/Board.h"
#include "net/FrameBuffer.h"
#include "play/Ports.h"
#include "play/SilentPrompter.h"
#include "play/Table.h"

namespace {

using namespace xq;

// Every dialog answers at once; no event loop runs here.
class InstantPrompter : public SilentPrompter {
  public:
    explicit InstantPrompter(std::uint8_t answers) : answers_(answers) {}
    void Question(int, const QString&, std::function<void(bool)> answer) override {
        answer(nextAnswer());
    }
    void GuessColour(int, std::function<void(QString)> letter) override {
        letter(nextAnswer() ? QStringLiteral("R") : QStringLiteral("B"));
    }

  private:
    bool nextAnswer() {
        const bool answer = answers_ & 1u;
        answers_ = std::uint8_t((answers_ >> 1) | (answer ? 0x80u : 0u));
        return answer;
    }
    std::uint8_t answers_;
};

class SilentSound : public SoundPlayer {
  public:
    void Play(const QString&) override {}
    void Beep() override {}
};

// The two sockets as two flags: nothing is ever sent anywhere.
class StubLink : public Link {
  public:
    bool Listen(int, QString&) override { return true; }
    bool ConnectTo(const QString&, int, QString&) override { return true; }
    void AcceptPending() override { open = true; }
    void RejectPending() override {}
    void Send(const QString&) override {
        if (!open) __builtin_trap();  // the table sends only while its connection stands
    }
    void CloseGame() override { open = false; }
    void CloseAll() override { open = false; }
    bool GameOpen() const override { return open; }
    QString LocalIP() const override { return QStringLiteral("127.0.0.1"); }
    QString RemoteIP() const override { return QStringLiteral("127.0.0.2"); }

    bool open = false;
};

QString header(const QString& red, const QString& black) {
    return QLatin1Char('[') + red + QStringLiteral(" vs ") + black + QStringLiteral("]\r\n");
}

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// What holds after every message while the connection stands. A "Name" is taken in any state
// and clears the record pane, a running game's header too; then the header is not expected.
void checkInvariants(const Table& table, const StubLink& link, bool host, bool withHeader) {
    const Session& g = table.session();
    const Game& game = table.game();
    const Board& board = table.board();
    check(ParsePosition(board.PositionString()).has_value());
    check(g.MySide == kRed || g.MySide == kBlack);
    check(table.gamePhase() == kPhaseConnected || table.gamePhase() == kPhasePlaying ||
          table.gamePhase() == kPhaseNotConnected);
    check(g.Connected && link.open && table.peer().host() == host);
    check(g.SelectedMan == kNoSlot || (g.SelectedMan >= 0 && g.SelectedMan < kSlotCount));
    // The board shows the game's current position, in this player's orientation.
    Board shown = game.position().board();
    if (g.Turned) shown.Turn();
    check(shown.men() == board.men() || table.customizing());
    // Every ply followed from the one before it.
    for (std::size_t i = 1; i < game.plies().size(); ++i)
        check(game.plies()[i].mover != game.plies()[i - 1].mover);
    if (table.gamePhase() == kPhasePlaying) {
        // A game runs only while both kings stand, and its record opens with the header.
        check(board.man(kBlackKing).alive && board.man(kRedKing).alive);
        const QString& record = table.game().recordText();
        check(!withHeader || record.startsWith(header(g.PlayerName, g.OpponentName)) ||
              record.startsWith(header(g.OpponentName, g.PlayerName)));
    } else {
        check(game.plyCount() == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kSetup = 5;
    if (size < kSetup) return 0;
    const bool host = data[0] & 1u;
    const bool greeted = data[0] & 2u;
    const QByteArray stream(reinterpret_cast<const char*>(data + kSetup), qsizetype(size - kSetup));

    InstantPrompter prompter(data[1]);
    SilentSound sound;
    StubLink link;
    Table table({&prompter, &sound, &link}, {});
    table.Logon(QStringLiteral("甲"), true, QStringLiteral("6112"));
    if (host) {
        table.OnConnectionRequest();
        if (greeted) table.Receive(QStringLiteral("Init乙"));
    } else {
        link.open = true;
        table.OnConnected();
    }
    checkInvariants(table, link, host, true);

    // The reads end at three cuts placed by the set-up bytes.
    std::array<qsizetype, 4> ends{};
    for (std::size_t i = 0; i < 3; ++i) ends[i] = qsizetype(data[2 + i]) * stream.size() / 256;
    ends[3] = stream.size();
    std::sort(ends.begin(), ends.end());

    // The same stream in one read: the cuts must not change which messages come out.
    FrameBuffer whole;
    const bool wholeFits = whole.append(stream);

    FrameBuffer frames;
    bool withHeader = true;
    qsizetype from = 0;
    for (const qsizetype end : ends) {
        const bool fits = frames.append(stream.mid(from, end - from));
        from = end;
        QString message;
        while (frames.next(message)) {
            QString same;
            check(whole.next(same) && same == message);
            const bool wasPlaying = table.gamePhase() == kPhasePlaying;
            table.Receive(message);
            if (!table.session().Connected) {
                // A run of invalid messages cut the connection: back to listening, no game.
                check(!link.open && table.gamePhase() == kPhaseNotConnected);
                check(table.view().Status[0] ==
                      QStringLiteral("对方连续发送无效消息，连接已断开。"));
                return 0;
            }
            const bool playing = table.gamePhase() == kPhasePlaying;
            if (!playing) withHeader = true;
            if (playing && wasPlaying && message.startsWith(QLatin1String("Name")))
                withHeader = false;
            checkInvariants(table, link, host, withHeader);
        }
        if (!fits) {
            // An oversized message ends the connection.
            check(!wholeFits && !whole.next(message));
            table.OnOversizedMessage();
            check(!table.session().Connected && !link.open);
            check(table.gamePhase() == kPhaseNotConnected);
            return 0;
        }
    }
    QString more;
    check(wholeFits && !whole.next(more));
    return 0;
}
