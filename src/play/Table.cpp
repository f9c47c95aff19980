#include "play/Table.h"

#include "record/ChatEntry.h"
#include "record/Library.h"
#include "record/Notation.h"

namespace xq {

namespace {
const QString kNotConnected = QStringLiteral("尚未建立连线！");
const QString kNetModeLine = QStringLiteral("网上对弈模式");
const QString kLocalModeLine = QStringLiteral("本机弈棋模式");
}  // namespace

Table::Table(Ports ports, StartupArgs startup, QObject* parent)
    : QObject(parent), ports_(ports), startup_(std::move(startup)) {
    // The menus as designed, before the load adjusts them.
    state(Cmd::mnuSound).checked = true;
    state(Cmd::mnuChessMan0).checked = true;
    state(Cmd::mnuRecord).checked = true;
    state(Cmd::mnuRemoteIP).enabled = false;
    for (Cmd c : kReplayMenus) state(c).enabled = false;
    for (Cmd c : kReplayButtons) state(c).enabled = false;
}

CommandState& Table::state(Cmd cmd) {
    return view_.Commands[static_cast<std::size_t>(cmd)];
}

const CommandState& Table::command(Cmd cmd) const {
    return view_.Commands[static_cast<std::size_t>(cmd)];
}

void Table::setEnabled(Cmd cmd, bool enabled) {
    if (state(cmd).enabled == enabled) return;
    state(cmd).enabled = enabled;
    emit changed(Aspect::Commands);
}

void Table::setChecked(Cmd cmd, bool checked) {
    if (state(cmd).checked == checked) return;
    state(cmd).checked = checked;
    emit changed(Aspect::Commands);
}

void Table::setStatus(int line, const QString& text) {
    view_.Status[static_cast<std::size_t>(line)] = text;
    emit changed(Aspect::Texts);
}

// ---- start-up ----

void Table::OpenFromCommandLine() {
    game_.NetMode = false;
    game_.PlayerName = kAnonymous;
    LoadWindow();
    setStatus(1, kLocalModeLine);
    setEnabled(Cmd::mnuLoadRecord, true);
}

void Table::Logon(const QString& name, bool netMode, const QString& portText) {
    applyLogon(name, netMode, portText);
}

void Table::applyLogon(const QString& name, bool netMode, const QString& portText) {
    game_.PlayerName = name.trimmed().isEmpty() ? kAnonymous : name.trimmed();
    game_.NetMode = netMode;
    // The window's load sees the mode just chosen, as it runs before the rest of the logon.
    if (!loaded_) LoadWindow();
    if (netMode) {
        game_.LinkPort = portText.trimmed().toInt();
        setStatus(1, kNetModeLine);
        setEnabled(Cmd::mnuLoadRecord, false);
        startListening();
    } else {
        setStatus(1, kLocalModeLine);
        setEnabled(Cmd::mnuLoadRecord, true);
    }
}

void Table::LoadWindow() {
    loaded_ = true;
    view_.Caption = kAppTitle;
    view_.OuterWidth = kWideOuterWidth;
    view_.OuterHeight = kOuterHeight;
    mnuRecord();  // starts checked: this hides the record pane
    mnuChessMan(1);
    game_.SetupPosition = std::string(StartingPosition);
    ResetGame(ResetStep::Full);
    ResetGame(game_.NetMode ? ResetStep::Cursor : ResetStep::RedSide);
    mnuStop();
    if (startup_.open) {
        game_.RecordPath = startup_.path;
        game_.OpenedFromCommandLine = true;
        if (startup_.kind == OpenKind::Record) Run(Cmd::mnuLoadRecord);
        if (startup_.kind == OpenKind::Scene) Run(Cmd::mnuContinue);
    }
    if (!startup_.programFolder.isEmpty()) SortLibrary(startup_.programFolder);
    emit changed(Aspect::Window);
}

// ---- commands ----

void Table::Run(Cmd cmd) {
    if (!command(cmd).enabled) return;
    switch (cmd) {
        case Cmd::mnuNew: mnuNew(); break;
        case Cmd::mnuReset: mnuReset(); break;
        case Cmd::mnuLose: mnuLose(); break;
        case Cmd::mnuSay: mnuSay(); break;
        case Cmd::mnuUndo: mnuUndo(); break;
        case Cmd::mnuExit: mnuExit(); break;
        case Cmd::mnuLink: mnuLink(); break;
        case Cmd::mnuContent:
            if (ports_.prompter) ports_.prompter->OpenHelp(QStringLiteral("Readme.txt"));
            break;
        case Cmd::mnuRule:
            if (ports_.prompter) ports_.prompter->OpenHelp(QStringLiteral("Rule.txt"));
            break;
        case Cmd::mnuAbout:
            if (ports_.prompter) ports_.prompter->ShowAbout();
            break;
        case Cmd::mnuLocalIP: mnuLocalIP(); break;
        case Cmd::mnuRemoteIP: mnuRemoteIP(); break;
        case Cmd::mnuDraw: mnuDraw(); break;
        case Cmd::mnuChange: mnuChange(); break;
        case Cmd::mnuClear: mnuClear(); break;
        case Cmd::mnuRecord: mnuRecord(); break;
        case Cmd::mnuSound: mnuSound(); break;
        case Cmd::mnuChessMan0: mnuChessMan(0); break;
        case Cmd::mnuChessMan1: mnuChessMan(1); break;
        case Cmd::mnuChessMan2: mnuChessMan(2); break;
        case Cmd::mnuChessMan3: mnuChessMan(3); break;
        case Cmd::mnuSaveScene: mnuSaveScene(); break;
        case Cmd::mnuContinue: mnuContinue(); break;
        case Cmd::mnuCustom: mnuCustom(); break;
        case Cmd::mnuSaveRecord: mnuSaveRecord(); break;
        case Cmd::mnuLoadRecord: mnuLoadRecord(); break;
        case Cmd::mnuTop:
        case Cmd::cmdTop: mnuTop(); break;
        case Cmd::mnuStepPlay:
        case Cmd::cmdStepPlay: mnuStepPlay(); break;
        case Cmd::mnuAutoPlay:
        case Cmd::cmdAutoPlay: mnuAutoPlay(); break;
        case Cmd::mnuBottom:
        case Cmd::cmdBottom: mnuBottom(); break;
        case Cmd::mnuStop:
        case Cmd::cmdStop: mnuStop(); break;
        default: break;  // records, replay, scenes and the network join as they are built
    }
}

void Table::ButtonDown(int index) {
    auto i = static_cast<std::size_t>(index);
    view_.ButtonColour[i] ^= 0xFFFFFF;
    view_.ButtonTag[i] = QString::number(view_.ButtonColour[i]);
    emit changed(Aspect::Buttons);
}

void Table::ButtonUp(int index) {
    auto i = static_cast<std::size_t>(index);
    bool ok = false;
    const Colour pressed = view_.ButtonTag[i].toUInt(&ok);
    if (!ok) return;  // never pressed: the caption keeps its colour
    view_.ButtonColour[i] = pressed ^ 0xFFFFFF;
    emit changed(Aspect::Buttons);
}

void Table::ButtonClick(int index) {
    Run(kSideButtonCommands[static_cast<std::size_t>(index)]);
}

void Table::SayEnter() {
    Run(Cmd::mnuSay);
}

void Table::mnuExit() {
    CloseSockets();
    emit exitRequested();
}

void Table::mnuNew() {
    if (game_.Customizing) return;
    if (game_.NetMode) {
        // The host starts a network game with the guess of colours.
        if (!game_.Connected || !game_.IsHost || game_.GamePhase != kPhaseConnected) return;
        if (!ports_.prompter) return;
        const QString guess = ports_.prompter->GuessColour(view_.ManStyle);
        if (guess.isEmpty() || !game_.Connected) return;  // the connection went while choosing
        game_.RBSelectedByYou = guess;
        send(QStringLiteral("Gues ") + guess);
        ports_.prompter->OpenWait();
        return;
    }
    game_.SetupPosition = std::string(StartingPosition);
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    mnuStop();
}

void Table::StartFrom(const std::string& position) {
    game_.SetupPosition = position;
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
}

void Table::mnuReset() {
    if (game_.Customizing || !ports_.prompter) return;
    CloseSockets();
    const LogonAnswer answer = ports_.prompter->AskLogon(game_.PlayerName, game_.NetMode);
    if (answer.exit) {
        emit exitRequested();
        return;
    }
    applyLogon(answer.name, answer.netMode, answer.portText);
    game_.SetupPosition = std::string(StartingPosition);
    ResetGame(ResetStep::Full);
    ResetGame(game_.NetMode ? ResetStep::Cursor : ResetStep::RedSide);
    mnuStop();
}

void Table::mnuLose() {
    if (game_.Customizing || !game_.Connected || game_.GamePhase != kPhasePlaying) return;
    AppendRecordText(board_.IsBoardTurned() ? QStringLiteral("黑方认输")
                                            : QStringLiteral("红方认输"));
    gameOverSteps();
    send(QStringLiteral("Lose"));
}

// A network game is over: the game's start position again, connected with no game, and the
// host is the one to start the next.
void Table::endNetworkGame() {
    InitialBoard();
    ClearGame();
    SignSide();
    game_.GamePhase = kPhaseConnected;
    setStatus(0, game_.IsHost ? QStringLiteral("棋局结束！选择\"新局\"，开始下一局！")
                              : QStringLiteral("棋局结束！等待 ") + game_.OpponentName +
                                    QStringLiteral(" 重新开局！"));
    game_.SideToMove = kRed;
    ShowTurnIcon();
}

void Table::mnuSay() {
    if (game_.Connected) send(QStringLiteral("Msag") + view_.SayText);
    // Logged with the ply it was written at, in local play too, so a replay shows it there.
    game_.ChatLog << FormatChatEntry(view_.SayText, game_.PlyCount, true);
    game_.ChatCount = int(game_.ChatLog.size());
    view_.SayText.clear();
    emit changed(Aspect::Chat);
    emit sayFocusRequested();
}

void Table::mnuClear() {
    view_.MsgText.clear();
    emit changed(Aspect::Chat);
}

void Table::mnuRecord() {
    const bool shown = !command(Cmd::mnuRecord).checked;
    setChecked(Cmd::mnuRecord, shown);
    view_.OuterWidth = shown ? kWideOuterWidth : kNarrowOuterWidth;
    emit changed(Aspect::Window);
}

void Table::mnuSound() {
    setChecked(Cmd::mnuSound, !command(Cmd::mnuSound).checked);
}

void Table::mnuChessMan(int index) {
    if (game_.Customizing) return;
    for (std::size_t i = 0; i < kStyleCommands.size(); ++i)
        setChecked(kStyleCommands[i], static_cast<int>(i) == index);
    ApplyManStyle(index);
}

void Table::mnuStop() {
    game_.ReplayMode = false;
    game_.SetupPosition = std::string(StartingPosition);
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    SignSide();
    game_.RecordLines.clear();
    game_.RecordLine = -1;
    setAllReplayControls(false);
    view_.Caption = kAppTitle;
    emit changed(Aspect::Window);
}

// ---- styles and sounds ----

void Table::ApplyManStyle(int style) {
    view_.ManStyle = style;
    emit changed(Aspect::Style);
}

int Table::ManSize() const {
    return view_.ManStyle == 0 || view_.ManStyle == 2 ? kLargeManSize : kSmallManSize;
}

void Table::PlayWave(const QString& name, const QString& type) {
    if (!command(Cmd::mnuSound).checked || !ports_.sound) return;
    if (type.toUpper() != QLatin1String("WAVE")) return;
    ports_.sound->Play(name.toUpper());
}

// ---- the game's life ----

void Table::ResetGame(ResetStep step) {
    switch (step) {
        case ResetStep::Full:
            InitialBoard();
            ClearGame();
            SignSide();
            game_.GamePhase = kPhaseNotConnected;
            setStatus(0, kNotConnected);
            game_.OpponentName = kUnknownOpponent;
            view_.MsgCaption = QStringLiteral("对方消息：");
            game_.SideToMove = kRed;
            ShowTurnIcon();
            if (ports_.link) ports_.link->CloseGame();
            game_.Connected = false;
            setEnabled(Cmd::mnuRemoteIP, false);
            break;
        case ResetStep::Cursor: ShowTurnIcon(); break;
        case ResetStep::RedSide:
            game_.MySide = kRed;
            ShowTurnIcon();
            break;
        case ResetStep::Connected:
            game_.Connected = true;
            setEnabled(Cmd::mnuRemoteIP, true);
            break;
        case ResetStep::NetworkStart: {
            game_.GamePhase = kPhasePlaying;
            const bool black = board_.IsBoardTurned();
            setStatus(0, black ? QStringLiteral("棋局已经开始，你执黑棋后走。")
                               : QStringLiteral("棋局已经开始，你执红棋先行。"));
            const QString& red = black ? game_.OpponentName : game_.PlayerName;
            const QString& blackName = black ? game_.PlayerName : game_.OpponentName;
            view_.RecordText = RecordHeader(red, blackName);
            emit changed(Aspect::Record);
            break;
        }
    }
}

void Table::ClearGame() {
    game_.SelectedMan = kNoSlot;
    view_.ChessOn.visible = false;
    view_.ChessTo.visible = false;
    view_.RecordText.clear();
    game_.ChatLog.clear();
    game_.ChatCount = 0;
    game_.PlyCount = 0;
    game_.HistoryActive = false;
    emit changed(Aspect::Frames);
    emit changed(Aspect::Record);
}

void Table::ShowTurnIcon() {
    view_.Cursor = TurnCursorFor(game_.MySide, game_.SideToMove, game_.Customizing);
    emit changed(Aspect::Cursor);
}

void Table::SignSide() {
    view_.BoardTexts = SignSideTexts(board_.IsBoardTurned());
    emit changed(Aspect::Board);
}

void Table::InitialBoard() {
    board_.InitialBoard(game_.SetupPosition);
    emit changed(Aspect::Board);
}

void Table::TurnBoard() {
    PlayWave(QStringLiteral("Move"), QStringLiteral("Wave"));
    board_.Turn();
    emit changed(Aspect::Board);
}

}  // namespace xq
