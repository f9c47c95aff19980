// Network play: the connection's events, every message from the peer and the requests the peer
// answers. The protocol's state and its judgement of each message are the PeerSession's; the
// table carries out what it accepts. Received moves take the one move path like a click.

#include <QDebug>
#include <QPointer>
#include <algorithm>

#include "board/Setup.h"
#include "play/Table.h"
#include "record/ChatEntry.h"

namespace xq {

namespace {
const QString kInvalid = QStringLiteral("Invalid Command");

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
// Requests of the peer: once the peer is gone nobody waits for their answer.
bool isPeerRequest(Word word) {
    return word == Word::Draw || word == Word::Regr || word == Word::Chan || word == Word::Gues;
}
}  // namespace

void Table::send(const QString& message) {
    if (ports_.link) ports_.link->Send(message);
}

// "Play " and the slot in two digits, then the target in this board's own view.
void Table::sendMove(const Ply& ply) {
    if (!session_.NetMode || peer_.phase() != Phase::Playing) return;
    const Square to = toScreen(ply.move.to);
    send(QString::asprintf("Play %02d%d%d", ply.move.slot, to.col, to.row));
}

void Table::startListening() {
    if (!ports_.link) return;
    QString error;
    if (!ports_.link->Listen(session_.LinkPort, error))
        tell(tr("无法在端口 %1 上监听（%2），本机将不接受对方的连接，仍可用\"连向\"连接对方。")
                 .arg(session_.LinkPort)
                 .arg(error));
}

void Table::CloseSockets() {
    if (ports_.link) ports_.link->CloseAll();
}

void Table::setMsgCaption(const QString& caption) {
    view_.MsgCaption = caption;
    emit changed(Aspect::Texts);
}

// ---- the connection ----

void Table::OnConnectionRequest() {
    if (!ports_.link) return;
    if (!session_.NetMode || ports_.link->GameOpen() || session_.Connected) {
        ports_.link->RejectPending();
        return;
    }
    ports_.link->AcceptPending();
    ResetGame(ResetStep::Connected);
    peer_.Accepted();  // the game starts when the guest's greeting arrives
    greeting_.start();
}

void Table::OnConnected() {
    send(QStringLiteral("Init") + session_.PlayerName);
    ResetGame(ResetStep::Connected);
    peer_.ConnectedOut();
}

void Table::OnClosedByPeer() {
    connectionLost(tr("%1 已经断开连线！").arg(session_.OpponentName));
}

void Table::OnGameError(const QString& description) {
    connectionLost(description);
}

void Table::OnListenError(const QString& description) {
    tell(description, [this] { emit exitRequested(); });
}

// The connection is already closed: the peer hears of it through its own close event.
void Table::OnOversizedMessage() {
    tell(tr("对方发送的消息过长，连接已断开。"));
    OnClosedByPeer();
}

// The connection is gone. What the peer asked is withdrawn at once; what came before the drop
// is still handled in order; then the drop itself: its box, the save question of a game that
// was running (kept on the board until answered), and only then the reset to listening.
void Table::connectionLost(const QString& info) {
    dropPeerRequests();
    std::erase_if(inbox_, [](const Event& e) { return isPeerRequest(e.word); });
    post([this, info] {
        const bool running = peer_.phase() == Phase::Playing && !game_.empty();
        peer_.Disconnected();
        auto reset = [this] { returnToListening(); };
        auto afterInfo = [this, running, reset] {
            if (!running) return reset();
            askToSave(tr("对局记录是否保存？"), reset);
        };
        if (info.isEmpty()) return afterInfo();
        tell(info, afterInfo);
    });
}

void Table::returnToListening() {
    newGame(std::string(StartingPosition));
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::Cursor);
    if (ports_.link) view_.Address = ports_.link->RemoteIP();
    emit changed(Aspect::Texts);
}

// This side ends the connection because of what the peer did (or did not do).
void Table::cutConnection(const QString& status) {
    qInfo("peer cut off: %s", qUtf8Printable(status));
    if (ports_.link) ports_.link->CloseGame();
    dropPeerRequests();
    inbox_.clear();
    peer_.Disconnected();
    returnToListening();
    setStatus(0, status);
}

void Table::mnuLink() {
    if (customizing() || !session_.NetMode || session_.Connected || !ports_.link) return;
    QString error;
    if (!ports_.link->ConnectTo(view_.Address, session_.LinkPort, error))
        tell(tr("网络错误或IP号无效，修正后再尝试连接。"));
}

void Table::mnuLocalIP() {
    if (ports_.link) tell(tr("本机的IP地址是:%1").arg(ports_.link->LocalIP()));
}

void Table::mnuRemoteIP() {
    if (ports_.link) tell(tr("对方的IP地址是:%1").arg(ports_.link->RemoteIP()));
}

// ---- messages ----

void Table::Receive(const QString& message) {
    if (!session_.NetMode) return;
    const Message m = PeerSession::Parse(message);
    post([this, m] { handleMessage(m); }, m.word);
}

void Table::handleMessage(const Message& m) {
    if (!session_.Connected) return;  // what a dropped peer sent last
    const QString& text = m.text;
    const Judgement judgement = peer_.Judge(m);
    if (judgement != Judgement::Accept) {
        if (peer_.CountInvalid()) return cutConnection(tr("对方连续发送无效消息，连接已断开。"));
        if (judgement == Judgement::Invalid) return invalidCommandReset(text);
        qInfo("ignored from the peer: %s", qUtf8Printable(text.left(40)));
        return;
    }
    peer_.CountValid();

    switch (m.word) {
        case Word::Msag: {
            const QString said = PeerText(m.rest(), kMaxPeerChat);
            view_.MsgText = said;
            emit changed(Aspect::Chat);
            game_.AddChat(said, false);
            break;
        }
        case Word::Init: {
            greeting_.stop();
            const QString name = PeerText(m.rest(), kMaxPeerName);
            session_.OpponentName = name;
            setStatus(0, tr("%1 已与你连接成功。选择\"新局\"，开始网上对弈！").arg(name));
            peer_.Greeted();
            setMsgCaption(tr("%1 说：").arg(name));
            send(QStringLiteral("Name") + session_.PlayerName);
            ClearGame();
            break;
        }
        case Word::Name: {
            const QString name = PeerText(m.rest(), kMaxPeerName);
            session_.OpponentName = name;
            setMsgCaption(tr("%1 说：").arg(name));
            setStatus(0, tr("已成功与 %1 建立连线！正在等待对方开局！").arg(name));
            ClearGame();
            break;
        }
        case Word::Gues: {
            session_.OpponentGuess = m.text.mid(5, 1);
            peer_.GuessStarted();
            if (!ports_.prompter) break;
            const int token = ++guessToken_;
            QPointer<Table> self(this);
            ports_.prompter->GuessColour(view_.ManStyle, [self, token](const QString& mine) {
                if (self && self->guessToken_ == token) self->guessAnswered(mine);
            });
            break;
        }
        case Word::YouR:
        case Word::YouB: {
            closeWait();
            peer_.Settle();
            const bool red = m.word == Word::YouR;
            newGame(red ? std::string(StartingPosition) : TurnPosition(StartingPosition));
            SignSide();
            session_.MySide = red ? kRed : kBlack;
            ShowTurnIcon();
            ResetGame(ResetStep::NetworkStart);
            break;
        }
        case Word::Load: acceptPosition(m.arg()); break;
        case Word::IsCu: session_.PeerCustomizing = true; break;
        case Word::Cust:
            session_.PeerCustomizing = false;
            acceptPosition(m.arg());
            break;
        case Word::Play:
            if (sideToMove() == session_.MySide) return invalidCommandReset(text);
            applyReceivedMove(m.arg());
            break;
        default: answerRequest(m); break;
    }
}

// The guest's own guess, when the player has chosen.
void Table::guessAnswered(const QString& mine) {
    if (mine.isEmpty() || !session_.Connected || peer_.phase() != Phase::Guessing) return;
    session_.RBSelectedByYou = mine;
    if (session_.OpponentGuess != mine) {
        send(QStringLiteral("YouR"));
        session_.MySide = kBlack;
        newGame(TurnPosition(StartingPosition));
        SignSide();
    } else {
        newGame(std::string(StartingPosition));
        SignSide();
        send(QStringLiteral("YouB"));
        session_.MySide = kRed;
    }
    ShowTurnIcon();
    ResetGame(ResetStep::NetworkStart);
}

// A scene or a custom position from the peer, in its view: this side plays black.
void Table::acceptPosition(const QString& position) {
    const std::string text = position.toStdString();
    if (!IsPlayablePosition(text)) return invalidCommandReset(QStringLiteral("Load ") + position);
    session_.MySide = kBlack;
    newGame(TurnPosition(text));
    ShowTurnIcon();
    SignSide();
    ResetGame(ResetStep::NetworkStart);
}

void Table::invalidCommandReset(const QString& received) {
    if (received != kInvalid) {
        send(kInvalid);
        setStatus(0, tr("回应对话框不及时，通信失败！由主机方重新开局！"));
    } else {
        // The peer's reply is never answered, so it cannot bounce between the sides.
        setStatus(0, tr("无效操作或对方没准备好！由主机方重新开局！"));
    }
    closeWait();
    closeGuess();
    peer_.Settle();
    session_.PeerCustomizing = false;
    newGame(std::string(StartingPosition));
    SignSide();
    if (peer_.phase() != Phase::AwaitingGreeting) peer_.GameEnded();
    ShowTurnIcon();
}

// The peer's move, checked before anything moves: its own piece, on the board, to a square of
// the board, onto nothing of its own. The target comes turned into this board's view.
void Table::applyReceivedMove(const QString& digits) {
    const QString invalid = QStringLiteral("Play ") + digits;
    if (digits.size() != 4 || !std::all_of(digits.begin(), digits.end(), isDigit))
        return invalidCommandReset(invalid);
    const int slot = digits.left(2).toInt();
    const int sentCol = digits[2].digitValue(), sentRow = digits[3].digitValue();
    const bool peersColour = slot < kSlotCount && colourValue(slot) == session_.MySide;
    if (!peersColour || !board_.man(slot).alive || sentCol > 8) return invalidCommandReset(invalid);
    const Square screen{8 - sentCol, 9 - sentRow};
    const int victim = board_.FindManAt(screen.col, screen.row);
    if (victim != kNoSlot && colourValue(victim) == session_.MySide)
        return invalidCommandReset(invalid);

    if (ProposeMove(slot, toScreen(screen), MoveInput::Peer) == Verdict::Legal) return;
    // A cannon that finds no single screen to jump is dropped without a word.
    if (IsCannon(slot) && victim != kNoSlot) return;
    invalidCommandReset(invalid);
}

}  // namespace xq
