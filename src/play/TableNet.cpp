// Network play: the connection's events, every message from the peer and the requests the peer
// answers. Received moves go through the same CheckMove, history and notation as the mouse.

#include <algorithm>

#include "board/Rules.h"
#include "board/Setup.h"
#include "play/Table.h"
#include "record/ChatEntry.h"
#include "record/Notation.h"

namespace xq {

namespace {
const QString kInvalid = QStringLiteral("Invalid Command");
// The requests, their answers and the resignation: accepted in any state.
const QStringList kRequests = {"Lose", "Draw", "DYes", "DNot", "Regr",
                               "RYes", "RNot", "Chan", "CYes", "CNot"};
const QString kPlayingRed = QStringLiteral("棋局已经开始，你执红棋先行。");
const QString kPlayingBlack = QStringLiteral("棋局已经开始，你执黑棋后走。");

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
// Whether the running game holds the plies a take-back undoes: two when the asker's last move
// has been answered, else one (as UndoMoves counts them).
bool canTakeBack(const Session& session, const Game& game, UndoMode mode) {
    const bool peerMovedLast = session.MySide == SideNumber(game.toMove());
    const int plies = (mode == UndoMode::Initiative) == peerMovedLast ? 2 : 1;
    return session.GamePhase == kPhasePlaying && game.plyCount() >= plies;
}
}  // namespace

void Table::send(const QString& message) {
    if (ports_.link) ports_.link->Send(message);
}

// "Play " and the slot in two digits, then the target in this board's own view.
void Table::sendMove(const Ply& ply) {
    if (!session_.NetMode || session_.GamePhase != kPhasePlaying) return;
    const Square to = toScreen(ply.move.to);
    send(QStringLiteral("Play %1%2%3")
             .arg(ply.move.slot, 2, 10, QLatin1Char('0'))
             .arg(to.col)
             .arg(to.row));
}

void Table::startListening() {
    if (!ports_.link) return;
    QString error;
    if (!ports_.link->Listen(session_.LinkPort, error) && ports_.prompter)
        ports_.prompter->Information(
            QStringLiteral(
                "无法在端口 %1 上监听（%2），本机将不接受对方的连接，仍可用\"连向\"连接对方。")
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
    session_.IsHost = true;  // the game starts when the guest's greeting arrives
}

void Table::OnConnected() {
    send(QStringLiteral("Init") + session_.PlayerName);
    session_.IsHost = false;
    ResetGame(ResetStep::Connected);
    session_.GamePhase = kPhaseConnected;
}

void Table::OnClosedByPeer() {
    if (ports_.prompter)
        ports_.prompter->Information(session_.OpponentName + QStringLiteral(" 已经断开连线！"));
    newGame(std::string(StartingPosition));
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::Cursor);
    if (ports_.link) view_.Address = ports_.link->RemoteIP();
    emit changed(Aspect::Texts);
    if (ports_.prompter) {
        ports_.prompter->CloseGuess();
        ports_.prompter->CloseWait();
    }
}

void Table::OnGameError(const QString& description) {
    if (ports_.prompter) ports_.prompter->Information(description);
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::Cursor);
    if (ports_.prompter) {
        ports_.prompter->CloseGuess();
        ports_.prompter->CloseWait();
    }
}

void Table::OnListenError(const QString& description) {
    if (ports_.prompter) ports_.prompter->Information(description);
    emit exitRequested();
}

// The connection is already closed: the peer hears of it through its own close event.
void Table::OnOversizedMessage() {
    if (ports_.prompter)
        ports_.prompter->Information(QStringLiteral("对方发送的消息过长，连接已断开。"));
    OnClosedByPeer();
}

void Table::mnuLink() {
    if (customizing() || !session_.NetMode || session_.Connected || !ports_.link) return;
    QString error;
    if (!ports_.link->ConnectTo(view_.Address, session_.LinkPort, error) && ports_.prompter)
        ports_.prompter->Information(QStringLiteral("网络错误或IP号无效，修正后再尝试连接。"));
}

void Table::mnuLocalIP() {
    if (ports_.prompter && ports_.link)
        ports_.prompter->Information(QStringLiteral("本机的IP地址是:") + ports_.link->LocalIP());
}

void Table::mnuRemoteIP() {
    if (ports_.prompter && ports_.link)
        ports_.prompter->Information(QStringLiteral("对方的IP地址是:") + ports_.link->RemoteIP());
}

// ---- messages ----

void Table::Receive(const QString& message) {
    if (!session_.NetMode) return;
    const QString word = message.left(4);
    const QString rest = message.mid(4);  // after "Init", "Name", "Msag"
    const QString arg = message.mid(5);   // after "Gues ", "Load ", "Cust ", "Play "
    const bool host = session_.IsHost;
    const std::int32_t phase = session_.GamePhase;

    if (word == QLatin1String("Msag")) {
        view_.MsgText = rest;
        emit changed(Aspect::Chat);
        game_.AddChat(rest, false);
    } else if (word == QLatin1String("Init")) {
        if (!host || phase != kPhaseNotConnected) return invalidCommandReset(message);
        session_.OpponentName = rest;
        setStatus(0, rest + QStringLiteral(" 已与你连接成功。选择\"新局\"，开始网上对弈！"));
        session_.GamePhase = kPhaseConnected;
        setMsgCaption(rest + QStringLiteral(" 说："));
        send(QStringLiteral("Name") + session_.PlayerName);
        ClearGame();
    } else if (word == QLatin1String("Name")) {
        session_.OpponentName = rest;
        setMsgCaption(rest + QStringLiteral(" 说："));
        setStatus(0, QStringLiteral("已成功与 ") + rest +
                         QStringLiteral(" 建立连线！正在等待对方开局！"));
        ClearGame();
    } else if (word == QLatin1String("Gues")) {
        if (host || phase != kPhaseConnected) return invalidCommandReset(message);
        session_.OpponentGuess = message.mid(5, 1);
        const QString mine =
            ports_.prompter ? ports_.prompter->GuessColour(view_.ManStyle) : QString();
        if (mine.isEmpty() || !session_.Connected) return;  // the connection went while choosing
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
    } else if (word == QLatin1String("YouR") || word == QLatin1String("YouB")) {
        if (ports_.prompter) ports_.prompter->CloseWait();
        if (!host || phase != kPhaseConnected) return invalidCommandReset(message);
        const bool red = word == QLatin1String("YouR");
        if (red)
            newGame(std::string(StartingPosition));
        else
            newGame(TurnPosition(StartingPosition));
        SignSide();
        session_.MySide = red ? kRed : kBlack;
        ShowTurnIcon();
        ResetGame(ResetStep::NetworkStart);
    } else if (word == QLatin1String("Load")) {
        if (host || phase != kPhaseConnected) return invalidCommandReset(message);
        acceptPosition(arg);
    } else if (word == QLatin1String("IsCu")) {
        session_.PeerCustomizing = true;
    } else if (word == QLatin1String("Cust")) {
        session_.PeerCustomizing = false;
        if (phase != kPhaseConnected) return invalidCommandReset(message);
        acceptPosition(arg);
    } else if (word == QLatin1String("Play")) {
        if (phase != kPhasePlaying || sideToMove() == session_.MySide)
            return invalidCommandReset(message);
        applyReceivedMove(arg);
    } else if (kRequests.contains(message)) {
        answerRequest(message);
    } else {
        invalidCommandReset(message);
    }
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
        setStatus(0, QStringLiteral("回应对话框不及时，通信失败！由主机方重新开局！"));
    } else {
        // The peer's reply is never answered, so it cannot bounce between the sides.
        setStatus(0, QStringLiteral("无效操作或对方没准备好！由主机方重新开局！"));
    }
    if (ports_.prompter) ports_.prompter->CloseWait();
    newGame(std::string(StartingPosition));
    SignSide();
    session_.GamePhase = kPhaseConnected;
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

// ---- requests ----

// A network game with no move yet: the record pane holds only its header.
bool Table::holdsOnlyHeader() const {
    return game_.hasHeader() && game_.empty();
}

void Table::mnuDraw() {
    if (customizing() || !session_.Connected || session_.GamePhase != kPhasePlaying) return;
    if (holdsOnlyHeader()) return;  // no move yet
    send(QStringLiteral("Draw"));
    if (ports_.prompter) ports_.prompter->OpenWait();
}

void Table::mnuChange() {
    if (customizing() || !session_.Connected || session_.GamePhase != kPhasePlaying) return;
    send(QStringLiteral("Chan"));
    if (ports_.prompter) ports_.prompter->OpenWait();
}

void Table::gameOverSteps() {
    if (ports_.prompter && ports_.prompter->Question(QStringLiteral("对局记录是否保存？")))
        Run(Cmd::mnuSaveRecord);
    endNetworkGame();
}

void Table::answerRequest(const QString& word) {
    Prompter* p = ports_.prompter;
    const QString& peer = session_.OpponentName;
    auto ask = [&](const QString& question) { return p && p->Question(peer + question); };
    auto tell = [&](const QString& text) {
        if (p) p->Information(peer + text);
    };
    auto closeWait = [&] {
        if (p) p->CloseWait();
    };

    if (word == QLatin1String("Lose")) {
        tell(QStringLiteral(" 已经认输！"));
        game_.SetResult(board_.IsBoardTurned() ? Result::RedResigns : Result::BlackResigns);
        emit changed(Aspect::Record);
        gameOverSteps();
    } else if (word == QLatin1String("Draw")) {
        if (!ask(QStringLiteral(" 提和，你同意吗？"))) return send(QStringLiteral("DNot"));
        send(QStringLiteral("DYes"));
        game_.SetResult(Result::Draw);
        emit changed(Aspect::Record);
        gameOverSteps();
    } else if (word == QLatin1String("DYes")) {
        closeWait();
        tell(QStringLiteral(" 同意和棋！"));
        game_.SetResult(Result::Draw);
        emit changed(Aspect::Record);
        gameOverSteps();
    } else if (word == QLatin1String("DNot")) {
        closeWait();
        tell(QStringLiteral(" 不同意和棋！"));
    } else if (word == QLatin1String("Regr")) {
        // A request for more plies than the game holds would cut into the record's header.
        if (!canTakeBack(session_, game_, UndoMode::Passivity) ||
            !ask(QStringLiteral(" 要求悔棋，你同意吗？")))
            return send(QStringLiteral("RNot"));
        send(QStringLiteral("RYes"));
        UndoMoves(UndoMode::Passivity);
        playMoveSound();
    } else if (word == QLatin1String("RYes")) {
        closeWait();
        if (!canTakeBack(session_, game_, UndoMode::Initiative)) return;  // nothing was asked for
        UndoMoves(UndoMode::Initiative);
        playMoveSound();
    } else if (word == QLatin1String("RNot")) {
        closeWait();
        tell(QStringLiteral(" 不同意悔棋！"));
    } else if (word == QLatin1String("Chan")) {
        if (!ask(QStringLiteral(" 要求交换红黑，你同意吗？"))) return send(QStringLiteral("CNot"));
        send(QStringLiteral("CYes"));
        SwapSides();
    } else if (word == QLatin1String("CYes")) {
        closeWait();
        SwapSides();
    } else if (word == QLatin1String("CNot")) {
        closeWait();
        tell(QStringLiteral(" 不同意交换！"));
    }
}

// The two players swap colours in the middle of a game; the colour to move stays, so the turn
// passes to the other player.
void Table::SwapSides() {
    const bool framed = view_.ChessTo.visible && game_.lastPly();
    session_.MySide = session_.MySide == kRed ? kBlack : kRed;
    ShowTurnIcon();
    TurnBoard();
    const bool turned = board_.IsBoardTurned();
    setStatus(0, turned ? kPlayingBlack : kPlayingRed);
    if (game_.hasHeader()) {
        game_.SetNames(turned ? session_.OpponentName : session_.PlayerName,
                       turned ? session_.PlayerName : session_.OpponentName);
        emit changed(Aspect::Record);
    }
    SignSide();
    setFrame(view_.ChessTo, framed, framed ? game_.lastPly()->move.slot : kNoSlot);
    setFrame(view_.ChessOn, false);
}

}  // namespace xq
