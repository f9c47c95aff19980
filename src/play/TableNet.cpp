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
bool canTakeBack(const GameState& game, UndoMode mode) {
    const bool peerMovedLast = game.MySide == game.SideToMove;
    const int plies = (mode == UndoMode::Initiative) == peerMovedLast ? 2 : 1;
    return game.GamePhase == kPhasePlaying && game.PlyCount >= plies;
}
}  // namespace

void Table::send(const QString& message) {
    if (ports_.link) ports_.link->Send(message);
}

// "Play " and the slot in two digits, then the target in this board's own view.
void Table::sendMove(int slot) {
    if (!game_.NetMode || game_.GamePhase != kPhasePlaying) return;
    const Man& man = board_.man(slot);
    send(
        QStringLiteral("Play %1%2%3").arg(slot, 2, 10, QLatin1Char('0')).arg(man.col).arg(man.row));
}

void Table::startListening() {
    if (!ports_.link) return;
    QString error;
    if (!ports_.link->Listen(game_.LinkPort, error) && ports_.prompter)
        ports_.prompter->Information(
            QStringLiteral(
                "无法在端口 %1 上监听（%2），本机将不接受对方的连接，仍可用\"连向\"连接对方。")
                .arg(game_.LinkPort)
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
    if (!game_.NetMode || ports_.link->GameOpen() || game_.Connected) {
        ports_.link->RejectPending();
        return;
    }
    ports_.link->AcceptPending();
    ResetGame(ResetStep::Connected);
    game_.IsHost = true;  // the game starts when the guest's greeting arrives
}

void Table::OnConnected() {
    send(QStringLiteral("Init") + game_.PlayerName);
    game_.IsHost = false;
    ResetGame(ResetStep::Connected);
    game_.GamePhase = kPhaseConnected;
}

void Table::OnClosedByPeer() {
    if (ports_.prompter)
        ports_.prompter->Information(game_.OpponentName + QStringLiteral(" 已经断开连线！"));
    game_.SetupPosition = std::string(StartingPosition);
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
    if (game_.Customizing || !game_.NetMode || game_.Connected || !ports_.link) return;
    QString error;
    if (!ports_.link->ConnectTo(view_.Address, game_.LinkPort, error) && ports_.prompter)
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
    if (!game_.NetMode) return;
    const QString word = message.left(4);
    const QString rest = message.mid(4);  // after "Init", "Name", "Msag"
    const QString arg = message.mid(5);   // after "Gues ", "Load ", "Cust ", "Play "
    const bool host = game_.IsHost;
    const std::int32_t phase = game_.GamePhase;

    if (word == QLatin1String("Msag")) {
        view_.MsgText = rest;
        emit changed(Aspect::Chat);
        game_.ChatLog << FormatChatEntry(rest, game_.PlyCount, false);
        game_.ChatCount = int(game_.ChatLog.size());
    } else if (word == QLatin1String("Init")) {
        if (!host || phase != kPhaseNotConnected) return invalidCommandReset(message);
        game_.OpponentName = rest;
        setStatus(0, rest + QStringLiteral(" 已与你连接成功。选择\"新局\"，开始网上对弈！"));
        game_.GamePhase = kPhaseConnected;
        setMsgCaption(rest + QStringLiteral(" 说："));
        send(QStringLiteral("Name") + game_.PlayerName);
        ClearGame();
    } else if (word == QLatin1String("Name")) {
        game_.OpponentName = rest;
        setMsgCaption(rest + QStringLiteral(" 说："));
        setStatus(0, QStringLiteral("已成功与 ") + rest +
                         QStringLiteral(" 建立连线！正在等待对方开局！"));
        ClearGame();
    } else if (word == QLatin1String("Gues")) {
        if (host || phase != kPhaseConnected) return invalidCommandReset(message);
        game_.OpponentGuess = message.mid(5, 1);
        const QString mine =
            ports_.prompter ? ports_.prompter->GuessColour(view_.ManStyle) : QString();
        if (mine.isEmpty() || !game_.Connected) return;  // the connection went while choosing
        game_.RBSelectedByYou = mine;
        if (game_.OpponentGuess != mine) {
            send(QStringLiteral("YouR"));
            game_.MySide = kBlack;
            game_.SetupPosition = TurnPosition(StartingPosition);
            InitialBoard();
            ClearGame();
            SignSide();
        } else {
            game_.SetupPosition = std::string(StartingPosition);
            InitialBoard();
            ClearGame();
            SignSide();
            send(QStringLiteral("YouB"));
            game_.MySide = kRed;
        }
        ShowTurnIcon();
        ResetGame(ResetStep::NetworkStart);
    } else if (word == QLatin1String("YouR") || word == QLatin1String("YouB")) {
        if (ports_.prompter) ports_.prompter->CloseWait();
        if (!host || phase != kPhaseConnected) return invalidCommandReset(message);
        const bool red = word == QLatin1String("YouR");
        game_.SetupPosition = red ? std::string(StartingPosition) : TurnPosition(StartingPosition);
        InitialBoard();
        ClearGame();
        SignSide();
        game_.MySide = red ? kRed : kBlack;
        ShowTurnIcon();
        ResetGame(ResetStep::NetworkStart);
    } else if (word == QLatin1String("Load")) {
        if (host || phase != kPhaseConnected) return invalidCommandReset(message);
        acceptPosition(arg);
    } else if (word == QLatin1String("IsCu")) {
        game_.Customizing = true;
    } else if (word == QLatin1String("Cust")) {
        game_.Customizing = false;
        if (phase != kPhaseConnected) return invalidCommandReset(message);
        acceptPosition(arg);
    } else if (word == QLatin1String("Play")) {
        if (phase != kPhasePlaying || game_.SideToMove == game_.MySide)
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
    game_.MySide = kBlack;
    game_.SideToMove = kRed;
    ShowTurnIcon();
    game_.SetupPosition = TurnPosition(text);
    InitialBoard();
    ClearGame();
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
    game_.SetupPosition = std::string(StartingPosition);
    InitialBoard();
    ClearGame();
    SignSide();
    game_.GamePhase = kPhaseConnected;
    game_.SideToMove = kRed;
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
    const bool peersColour = slot < kSlotCount && colourValue(slot) == game_.MySide;
    if (!peersColour || !board_.man(slot).alive || sentCol > 8) return invalidCommandReset(invalid);
    const int col = 8 - sentCol, row = 9 - sentRow;
    const int fromCol = board_.man(slot).col, fromRow = board_.man(slot).row;
    const int victim = board_.FindManAt(col, row);
    if (victim != kNoSlot && colourValue(victim) == game_.MySide)
        return invalidCommandReset(invalid);

    if (CheckMove(slot, col, row)) {
        if (victim != kNoSlot) board_.setAlive(victim, false);
    } else if (IsCannon(slot) && victim != kNoSlot) {
        if (CountBetween(board_, slot, victim) != 1) return;  // dropped without a word
        board_.place(slot, col, row);
        board_.setAlive(victim, false);
        ToggleSide(game_.SideToMove);
        ShowTurnIcon();
    } else {
        return invalidCommandReset(invalid);
    }
    emit changed(Aspect::Board);
    setFrame(view_.ChessTo, true, slot);
    setFrame(view_.ChessOn, false);
    playMoveSound();
    StepHistory(HistoryStep::Add);
    AppendMoveText(slot, fromCol, fromRow, col, row);
    if (victim == kBlackKing || victim == kRedKing) EndGame(victim);
}

// ---- requests ----

// A network game with no move yet: the record pane holds only its header.
bool Table::holdsOnlyHeader() const {
    const QString& text = view_.RecordText;
    return text == RecordHeader(game_.PlayerName, game_.OpponentName) ||
           text == RecordHeader(game_.OpponentName, game_.PlayerName);
}

void Table::mnuDraw() {
    if (game_.Customizing || !game_.Connected || game_.GamePhase != kPhasePlaying) return;
    if (holdsOnlyHeader()) return;  // no move yet
    send(QStringLiteral("Draw"));
    if (ports_.prompter) ports_.prompter->OpenWait();
}

void Table::mnuChange() {
    if (game_.Customizing || !game_.Connected || game_.GamePhase != kPhasePlaying) return;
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
    const QString& peer = game_.OpponentName;
    auto ask = [&](const QString& question) { return p && p->Question(peer + question); };
    auto tell = [&](const QString& text) {
        if (p) p->Information(peer + text);
    };
    auto closeWait = [&] {
        if (p) p->CloseWait();
    };

    if (word == QLatin1String("Lose")) {
        tell(QStringLiteral(" 已经认输！"));
        AppendRecordText(board_.IsBoardTurned() ? QStringLiteral("红方认输")
                                                : QStringLiteral("黑方认输"));
        gameOverSteps();
    } else if (word == QLatin1String("Draw")) {
        if (!ask(QStringLiteral(" 提和，你同意吗？"))) return send(QStringLiteral("DNot"));
        send(QStringLiteral("DYes"));
        AppendRecordText(QStringLiteral("双方认和"));
        gameOverSteps();
    } else if (word == QLatin1String("DYes")) {
        closeWait();
        tell(QStringLiteral(" 同意和棋！"));
        AppendRecordText(QStringLiteral("双方认和"));
        gameOverSteps();
    } else if (word == QLatin1String("DNot")) {
        closeWait();
        tell(QStringLiteral(" 不同意和棋！"));
    } else if (word == QLatin1String("Regr")) {
        // A request for more plies than the game holds would cut into the record's header.
        if (!canTakeBack(game_, UndoMode::Passivity) ||
            !ask(QStringLiteral(" 要求悔棋，你同意吗？")))
            return send(QStringLiteral("RNot"));
        send(QStringLiteral("RYes"));
        UndoMoves(UndoMode::Passivity);
        playMoveSound();
    } else if (word == QLatin1String("RYes")) {
        closeWait();
        if (!canTakeBack(game_, UndoMode::Initiative)) return;  // nothing was asked for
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
    int framed = kNoSlot;
    for (int slot = 0; slot < kSlotCount && view_.ChessTo.visible; ++slot) {
        const Man& m = board_.man(slot);
        if (m.alive && ManPlace(m.col, m.row) == view_.ChessTo.place) {
            framed = slot;
            break;
        }
    }
    ToggleSide(game_.MySide);
    ShowTurnIcon();
    TurnBoard();
    const bool turned = board_.IsBoardTurned();
    setStatus(0, turned ? kPlayingBlack : kPlayingRed);
    if (!view_.RecordText.isEmpty()) {
        const QString& red = turned ? game_.OpponentName : game_.PlayerName;
        const QString& black = turned ? game_.PlayerName : game_.OpponentName;
        // The header names the two the other way round; a "]" in a name is not its end.
        const QString old = RecordHeader(black, red);
        const QString& text = view_.RecordText;
        if (text.startsWith(old)) {
            view_.RecordText = RecordHeader(red, black) + text.mid(old.size());
        } else {
            const qsizetype close = text.indexOf(QLatin1Char(']'));
            view_.RecordText =
                RecordHeader(red, black).chopped(3) + (close < 0 ? text : text.mid(close));
        }
        emit changed(Aspect::Record);
    }
    StepHistory(HistoryStep::Change);
    game_.SetupPosition = TurnPosition(game_.SetupPosition);
    SignSide();
    setFrame(view_.ChessTo, framed != kNoSlot, framed);
    setFrame(view_.ChessOn, false);
}

}  // namespace xq
