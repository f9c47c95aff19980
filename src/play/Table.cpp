/*
 * Holds the table's view state (commands, status texts, buttons, caption and size), its session
 * and its game, and reports each change through the changed signal with the aspect it touched.
 * Commands come in through Run. Run drops disabled ones, and also those that wait for boxes while
 * a box is open, then hands the rest to the menu handlers. Start-up goes through
 * OpenFromCommandLine or Logon, and both reach LoadWindow. LoadWindow resets the game and may load
 * a record or scene named on the command line. Prompter answers come back later through callbacks
 * that hold a QPointer, so an answer arriving after the table is gone does nothing.
 */
#include "play/Table.h"

#include <QPointer>

#include "record/ChatEntry.h"
#include "record/Library.h"
#include "record/Notation.h"

namespace xq {

namespace {
const char* const kNetModeLine = QT_TRANSLATE_NOOP("xq::Table", "网上对弈模式");
const char* const kLocalModeLine = QT_TRANSLATE_NOOP("xq::Table", "本机弈棋模式");
}  // namespace

Table::Table(Ports ports, StartupArgs startup, QObject* parent)
    : QObject(parent), ports_(ports), startup_(std::move(startup)) {
    // The menus as designed, before the load adjusts them.
    state(Cmd::mnuSound).checked = settings().soundOn();
    state(Cmd::mnuChessMan0).checked = true;
    state(Cmd::mnuRecord).checked = true;
    state(Cmd::mnuRemoteIP).enabled = false;
    state(Cmd::mnuReferee).checked = settings().referee();
    // The stored choice is clamped before it indexes the command array, so an out-of-range value
    // in the store still checks a real item: a stored 7 checks level 3, a stored -1 level 0.
    state(kLevelCommands[std::size_t(std::clamp(settings().computerLevel(), 0, 3))]).checked = true;
    state(kRanksCommands[std::size_t(std::clamp(settings().engineRanks(), 0, 2))]).checked = true;
    state(kPgnNotationCommands[std::size_t(std::clamp(settings().pgnNotation(), 0, 2))]).checked =
        true;
    state(kLanguageCommands[std::size_t(std::clamp(settings().language(), 0, 2))]).checked = true;
    state(Cmd::mnuComputerOff).enabled = false;
    for (Cmd c : kReplayMenus) state(c).enabled = false;
    for (Cmd c : kReplayButtons) state(c).enabled = false;
    // Auto-play steps once a second. The analysis is published as a single shot 250 ms after its
    // timer starts.
    autoPlay_.setInterval(1000);
    analysisPublish_.setInterval(250);
    analysisPublish_.setSingleShot(true);
    connect(&analysisPublish_, &QTimer::timeout, this, &Table::publishAnalysis);
    // Once started, the greeting timer cuts the connection after 30 seconds unless it is stopped
    // first.
    greeting_.setInterval(30000);
    greeting_.setSingleShot(true);
    connect(&greeting_, &QTimer::timeout, this,
            [this] { cutConnection(tr("对方没有回应，连接已断开。")); });
    connect(&autoPlay_, &QTimer::timeout, this, &Table::autoStep);
}

CommandState& Table::state(Cmd cmd) {
    return view_.Commands[static_cast<std::size_t>(cmd)];
}

const CommandState& Table::command(Cmd cmd) const {
    return view_.Commands[static_cast<std::size_t>(cmd)];
}

void Table::setEnabled(Cmd cmd, bool enabled) {
    // Emits only on a real change, so setting the same state again does not redraw the commands.
    if (state(cmd).enabled == enabled) return;
    state(cmd).enabled = enabled;
    emit changed(Aspect::Commands);
}

void Table::setChecked(Cmd cmd, bool checked) {
    if (state(cmd).checked == checked) return;
    state(cmd).checked = checked;
    emit changed(Aspect::Commands);
}

// Unlike setEnabled and setChecked, this always emits, even when the text is unchanged.
void Table::setStatus(int line, const QString& text) {
    view_.Status[static_cast<std::size_t>(line)] = text;
    emit changed(Aspect::Texts);
}

// ---- start-up ----

void Table::OpenFromCommandLine() {
    // The command-line start skips the logon: it is always local mode under the anonymous name.
    session_.NetMode = false;
    session_.PlayerName = kAnonymous;
    LoadWindow();
    setStatus(1, tr(kLocalModeLine));
    setEnabled(Cmd::mnuLoadRecord, true);
    setEnabled(Cmd::mnuFlip, true);
}

void Table::Logon(const QString& name, bool netMode, const QString& portText) {
    applyLogon(name, netMode, portText);
}

void Table::applyLogon(const QString& name, bool netMode, const QString& portText) {
    // A blank or all-space name becomes kAnonymous. Otherwise the trimmed name is kept, so " Li "
    // is stored as "Li".
    session_.PlayerName = name.trimmed().isEmpty() ? kAnonymous : name.trimmed();
    session_.NetMode = netMode;
    // The window's load sees the mode just chosen, as it runs before the rest of the logon.
    if (!loaded_) LoadWindow();
    if (netMode) {
        // Port text that does not read as a number gives 0, as QString::toInt does on failure.
        session_.LinkPort = portText.trimmed().toInt();
        setStatus(1, tr(kNetModeLine));
        setEnabled(Cmd::mnuLoadRecord, false);
        setEnabled(Cmd::mnuFlip, false);  // each player sees his own side at the bottom
        leaveComputerGame();
        setComputerCommands(false);  // the engine has no part in a network game
        startListening();
    } else {
        setStatus(1, tr(kLocalModeLine));
        setEnabled(Cmd::mnuLoadRecord, true);
        setEnabled(Cmd::mnuFlip, true);
        setComputerCommands(true);
    }
}

// Runs at most once through applyLogon, which checks loaded_. OpenFromCommandLine calls it without
// that check.
void Table::LoadWindow() {
    loaded_ = true;
    view_.Caption = AppTitle();
    view_.OuterWidth = kWideOuterWidth;
    view_.OuterHeight = kOuterHeight;
    mnuRecord();  // starts checked: this hides the record pane
    mnuChessMan(std::clamp(settings().pieceStyle(), 0, 3));
    // The game is reset twice: first in full, then to the red side, or in network mode only the
    // cursor.
    newGame(std::string(StartingPosition));
    ResetGame(ResetStep::Full);
    ResetGame(session_.NetMode ? ResetStep::Cursor : ResetStep::RedSide);
    mnuStop();
    // The file named on the command line goes through Run, which skips the command if it is
    // disabled at this point.
    if (startup_.open) {
        session_.RecordPath = startup_.path;
        session_.OpenedFromCommandLine = true;
        if (startup_.kind == OpenKind::Record) Run(Cmd::mnuLoadRecord);
        if (startup_.kind == OpenKind::Scene) Run(Cmd::mnuContinue);
    }
    // The library is sorted only when a program folder was given, so tests and the record tool
    // never touch files.
    if (!startup_.programFolder.isEmpty()) SortLibrary(startup_.programFolder);
    emit changed(Aspect::Window);
}

// ---- commands ----

void Table::Run(Cmd cmd) {
    // A disabled command does nothing, whoever sends it. While a box is open, commands that
    // WaitsForBoxes names are dropped, not queued.
    if (!command(cmd).enabled) return;
    if (boxOpen() && WaitsForBoxes(cmd)) return;
    switch (cmd) {
        case Cmd::mnuNew: mnuNew(); break;
        case Cmd::mnuReset: mnuReset(); break;
        case Cmd::mnuLose: mnuLose(); break;
        case Cmd::mnuSay: mnuSay(); break;
        case Cmd::mnuUndo: mnuUndo(); break;
        case Cmd::mnuExit: mnuExit(); break;
        case Cmd::mnuLink: mnuLink(); break;
        case Cmd::mnuContent:
            // The help and about commands need a prompter, and do nothing without one.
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
        case Cmd::mnuFlip: mnuFlip(); break;
        case Cmd::mnuAnalysis: mnuAnalysis(); break;
        case Cmd::mnuAnalyseGame: mnuAnalyseGame(); break;
        case Cmd::mnuComputerRed: mnuComputer(Side::Red); break;
        case Cmd::mnuComputerBlack: mnuComputer(Side::Black); break;
        case Cmd::mnuComputerOff: mnuComputerOff(); break;
        case Cmd::mnuLevel0: mnuLevel(0); break;
        case Cmd::mnuLevel1: mnuLevel(1); break;
        case Cmd::mnuLevel2: mnuLevel(2); break;
        case Cmd::mnuLevel3: mnuLevel(3); break;
        case Cmd::mnuHint: mnuHint(); break;
        case Cmd::mnuEngine: mnuEngine(); break;
        case Cmd::mnuRanksAuto: mnuRanks(0); break;
        case Cmd::mnuRanksOne: mnuRanks(1); break;
        case Cmd::mnuRanksZero: mnuRanks(2); break;
        case Cmd::mnuPgnChinese: mnuPgnNotation(0); break;
        case Cmd::mnuPgnIccs: mnuPgnNotation(1); break;
        case Cmd::mnuPgnWxf: mnuPgnNotation(2); break;
        case Cmd::mnuLanguageAuto: mnuLanguage(0); break;
        case Cmd::mnuLanguageChinese: mnuLanguage(1); break;
        case Cmd::mnuLanguageEnglish: mnuLanguage(2); break;
        case Cmd::mnuCopyPosition: mnuCopyPosition(); break;
        case Cmd::mnuPastePosition: mnuPastePosition(); break;
        case Cmd::mnuLibrary: emit libraryRequested(); break;
        case Cmd::mnuReferee: mnuReferee(); break;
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
        // The menu item and the side button of each replay control share one handler.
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

// The window is built once in its language, so a new choice shows from the next start.
void Table::mnuLanguage(int language) {
    // Choosing the language already stored changes nothing and shows no message.
    if (language == settings().language()) return;
    settings().setLanguage(language);
    for (std::size_t i = 0; i < kLanguageCommands.size(); ++i)
        setChecked(kLanguageCommands[i], int(i) == language);
    tell(tr("界面语言将在程序下次启动时改变。"));
}

void Table::ButtonDown(int index) {
    auto i = static_cast<std::size_t>(index);
    // Inverts the caption colour and keeps the inverted value as text in the tag. ButtonUp reads
    // it back and inverts it again: 0x0000FF becomes 0xFFFF00 on press and 0x0000FF again on
    // release.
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
    if (customizing()) return;
    if (session_.NetMode) {
        // The host starts a network game with the guess of colours.
        if (!session_.Connected || !peer_.host() || peer_.phase() != Phase::Connected) return;
        if (!ports_.prompter) return;
        // Each guess dialog gets a fresh token. An answer carrying an older token is ignored, so
        // only the latest dialog's answer counts.
        const int token = ++guessToken_;
        QPointer<Table> self(this);
        ports_.prompter->GuessColour(view_.ManStyle, [self, token](const QString& guess) {
            // The connection may have gone, or the game started otherwise, while choosing.
            if (!self || self->guessToken_ != token || guess.isEmpty()) return;
            // The state is checked again inside the callback, because the connection or phase may
            // have changed while the dialog was open.
            if (!self->session_.Connected || self->peer_.phase() != Phase::Connected) return;
            self->session_.RBSelectedByYou = guess;
            self->peer_.GuessStarted();
            self->request(Request::Guess, QStringLiteral("Gues ") + guess);
        });
        return;
    }
    // A game in progress on one computer is not thrown away unasked.
    const bool inProgress = !session_.ReplayMode && game_.plyCount() > 0 && !game_.over();
    if (!inProgress) return startNewLocalGame();
    ask(tr("对局尚未结束，确定开始新局吗？"), [this](bool yes) {
        if (yes) startNewLocalGame();
    });
}

void Table::startNewLocalGame() {
    // Any thinking is stopped before the board is replaced, then the game is reset the same way as
    // in LoadWindow.
    stopThinking();
    newGame(std::string(StartingPosition));
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    mnuStop();
    // A game against the computer starts again with the same sides.
    if (!computer_) return;
    layComputerView();
    computerTurn();
}

void Table::StartFrom(const std::string& position) {
    // The same two-step reset as a new game, but from the given position. Unlike
    // startNewLocalGame, it neither stops thinking nor runs mnuStop.
    newGame(position);
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
}

// Possible whatever the peer left half-done (a setup it announced, a request, a box about it):
// every box and request is dropped, the sockets close, and the logon dialog asks again. Only a
// setup of this player's own waits to be finished.
void Table::mnuReset() {
    // A setup of one's own in progress, or no prompter to ask the logon, leaves everything as it
    // is.
    if (setup_.active() || !ports_.prompter) return;
    leaveComputerGame();
    // Every open box is withdrawn, so none of their callbacks runs once the logon is asked.
    for (const Box& box : boxes_) ports_.prompter->Withdraw(box.id);
    boxes_.clear();
    inbox_.clear();
    dropPeerRequests();
    session_.PeerCustomizing = false;
    CloseSockets();
    // The logon dialog counts as an open box, so commands that wait for boxes stay blocked until
    // it answers. An answer that settleBox refuses is ignored.
    const int id = openBox(BoxKind::Plain);
    QPointer<Table> self(this);
    ports_.prompter->AskLogon(
        session_.PlayerName, session_.NetMode, [self, id](const LogonAnswer& answer) {
            if (!self || !self->settleBox(id)) return;
            if (answer.exit) {
                emit self->exitRequested();
                return;
            }
            self->applyLogon(answer.name, answer.netMode, answer.portText);
            // After the logon is applied, the board starts over as LoadWindow lays it out: a full
            // reset, then red side or cursor by mode.
            self->newGame(std::string(StartingPosition));
            self->ResetGame(ResetStep::Full);
            self->ResetGame(self->session_.NetMode ? ResetStep::Cursor : ResetStep::RedSide);
            self->mnuStop();
        });
}

void Table::mnuLose() {
    // Against the computer, resigning goes to resignToComputer. A network resignation needs a
    // connection and a game being played. A turned board means black resigns.
    if (computer_) return resignToComputer();
    if (customizing() || !session_.Connected || peer_.gamePhase() != kPhasePlaying) return;
    endNetworkGameWith(board_.IsBoardTurned() ? Result::BlackResigns : Result::RedResigns,
                       [this] { send(QStringLiteral("Lose")); });
}

// A network game is over: the game's start position again, connected with no game, and the
// host is the one to start the next.
void Table::endNetworkGame() {
    // A request still waiting dies with the game: no answer can come for it any more.
    if (peer_.Awaits(Request::Draw) || peer_.Awaits(Request::TakeBack) ||
        peer_.Awaits(Request::Swap))
        closeWait();
    // The final position stays until the next game is laid out.
    dropSelection();
    peer_.GameEnded();
    // The host is told to start the next game. The guest is told to wait for the opponent, by
    // name.
    const QString next = peer_.host()
                             ? tr("棋局结束！选择\"新局\"，开始下一局！")
                             : tr("棋局结束！等待 %1 重新开局！").arg(session_.OpponentName);
    // The result's words stay as records write them.
    setStatus(0, game_.over() ? tr("%1。%2").arg(ResultWord(game_.result()), next) : next);
    ShowTurnIcon();
}

void Table::mnuSay() {
    // Sent to the peer only when connected, as the tag Msag followed by the text.
    if (session_.Connected) send(QStringLiteral("Msag") + view_.SayText);
    // Logged with the ply it was written at, in local play too, so a replay shows it there.
    game_.AddChat(view_.SayText, true);
    view_.SayText.clear();
    emit changed(Aspect::Chat);
    emit sayFocusRequested();
}

void Table::mnuClear() {
    view_.MsgText.clear();
    emit changed(Aspect::Chat);
}

void Table::mnuRecord() {
    // Flips the item: checked shows the pane at the wide width, unchecked narrows the window.
    const bool shown = !command(Cmd::mnuRecord).checked;
    setChecked(Cmd::mnuRecord, shown);
    view_.OuterWidth = shown ? kWideOuterWidth : kNarrowOuterWidth;
    emit changed(Aspect::Window);
}

void Table::mnuSound() {
    setChecked(Cmd::mnuSound, !command(Cmd::mnuSound).checked);
    // The stored choice follows the item's new checked state.
    settings().setSoundOn(command(Cmd::mnuSound).checked);
}

void Table::mnuChessMan(int index) {
    // While customizing, the piece set does not change.
    if (customizing()) return;
    for (std::size_t i = 0; i < kStyleCommands.size(); ++i)
        setChecked(kStyleCommands[i], static_cast<int>(i) == index);
    settings().setPieceStyle(index);
    ApplyManStyle(index);
}

void Table::mnuStop() {
    // The auto-play timer stops so it no longer steps once the replay is cleared. Then the game,
    // cursor and replay controls go back to a plain start.
    autoPlay_.stop();
    session_.ReplayMode = false;
    newGame(std::string(StartingPosition));
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    SignSide();
    replay_.Clear();
    setAllReplayControls(false);
    view_.Caption = AppTitle();
    emit changed(Aspect::Window);
    emit changed(Aspect::Record);
}

// ---- styles and sounds ----

void Table::ApplyManStyle(int style) {
    view_.ManStyle = style;
    emit changed(Aspect::Style);
}

int Table::ManSize() const {
    // Styles 0 and 2 use the large size, and every other style the small one.
    return view_.ManStyle == 0 || view_.ManStyle == 2 ? kLargeManSize : kSmallManSize;
}

void Table::PlayWave(const QString& name, const QString& type) {
    // Silent when the sound item is unchecked or no sound port is given. Only the type WAVE plays,
    // in any letter case, and the name is upper-cased, so "move" plays MOVE.
    if (!command(Cmd::mnuSound).checked || !ports_.sound) return;
    if (type.toUpper() != QLatin1String("WAVE")) return;
    ports_.sound->Play(name.toUpper());
}

}  // namespace xq
