// The engine at the table: the computer as an opponent, a hint, and the choice of engine. The
// engine runs in its own process; every answer arrives through the event loop and goes through
// the one move path like any other move.

#include <QStandardPaths>

#include "engine/EngineLink.h"
#include "play/Table.h"

namespace xq {

namespace {
struct Level {
    int skill;
    int milliseconds;
};
// 入门, 业余, 专业, 大师.
constexpr std::array<Level, 4> kLevels = {{{0, 100}, {8, 300}, {15, 1000}, {20, 3000}}};
constexpr int kHintMilliseconds = 1000;
constexpr int kDrawMilliseconds = 300;
// Below half a pawn for the computer it takes a draw.
constexpr int kDrawAcceptBelow = 50;

const char* const kNoEngine = QT_TRANSLATE_NOOP(
    "xq::Table",
    "请安装 fairy-stockfish 软件包（sudo apt install fairy-stockfish），或者选择一个下中国象棋的 "
    "UCI 引擎程序。现在选择引擎程序吗？");

// The evaluation in centipawns; a mate counts as far more than any material.
int centipawnsOf(const SearchInfo& info) {
    if (info.mateIn) return *info.mateIn > 0 ? 100000 - *info.mateIn : -100000 - *info.mateIn;
    return info.centipawns.value_or(0);
}
}  // namespace

// Fairy-Stockfish, wherever it is: on the PATH or in the games folders Debian puts it in.
QString FindEngine() {
    const QString name = QStringLiteral("fairy-stockfish");
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(
            name, {QStringLiteral("/usr/games"), QStringLiteral("/usr/local/games")});
    return found;
}

bool Table::engineThinking() const {
    return engineTask_ != EngineTask::None;
}

QString Table::enginePath() const {
    const QString chosen = settings().engineProgram();
    return chosen.isEmpty() ? FindEngine() : chosen;
}

// A link to the engine the player chose (or Fairy-Stockfish), with his rank convention; nothing
// when there is no engine to run.
std::unique_ptr<EngineLink> Table::newEngineLink() const {
    if (enginePath().isEmpty()) return nullptr;
    auto link = std::make_unique<EngineLink>();
    if (settings().engineRanks() == 1) link->SetRankBase(RankBase::One);
    if (settings().engineRanks() == 2) link->SetRankBase(RankBase::Zero);
    return link;
}

// The engine, started if need be; `then` runs once it has shaken hands. An engine that cannot
// be found or started offers the choice of another.
void Table::withEngine(std::function<void()> then) {
    if (engine_ && (engine_->ready() || engine_->searching())) return then();
    whenEngineReady_ = std::move(then);
    if (engine_ && engine_->state() == EngineLink::State::Starting) return;
    engine_ = newEngineLink();
    if (!engine_) return offerEngineChoice(tr("找不到象棋引擎。"));
    connect(engine_.get(), &EngineLink::readied, this, [this] {
        if (auto then = std::exchange(whenEngineReady_, {})) then();
    });
    connect(engine_.get(), &EngineLink::failed, this, &Table::engineFailed);
    connect(engine_.get(), &EngineLink::info, this, &Table::engineInfo);
    connect(engine_.get(), &EngineLink::bestMove, this, &Table::engineMove);
    engine_->Start(enginePath(), settings().engineArguments());
}

void Table::offerEngineChoice(const QString& why) {
    whenEngineReady_ = {};
    ask(why + tr(kNoEngine), [this](bool yes) {
        if (yes) mnuEngine();
    });
}

// An engine that cannot serve any more: the game goes on between people.
void Table::engineFailed(const QString& reason) {
    const bool starting = bool(whenEngineReady_);
    engineTask_ = EngineTask::None;
    engineSearch_ = 0;
    if (engine_) engine_.release()->deleteLater();  // it is still inside its own signal
    if (starting) return offerEngineChoice(tr("无法使用象棋引擎：%1").arg(reason));
    const bool playing = computer_.has_value();
    computer_.reset();
    refreshComputerCommands();
    syncTurn();
    tell(playing ? tr("%1对局改为双人对弈。").arg(reason) : reason);
}

void Table::mnuEngine() {
    chooseFile(false, tr("选择象棋引擎程序"), tr("所有文件(*)|*"), {}, [this](const QString& path) {
        if (path.isEmpty()) return;
        settings().setEngineProgram(path);
        settings().setEngineArguments({});
        restartEngine();
    });
}

void Table::mnuRanks(int ranks) {
    settings().setEngineRanks(ranks);
    for (std::size_t i = 0; i < kRanksCommands.size(); ++i)
        setChecked(kRanksCommands[i], int(i) == ranks);
    restartEngine();
}

// A changed engine or convention takes effect with a fresh process; a computer to move asks it.
void Table::restartEngine() {
    stopThinking();
    engine_.reset();
    if (computer_) withEngine([this] { computerTurn(); });
}

void Table::mnuLevel(int level) {
    settings().setComputerLevel(level);
    for (std::size_t i = 0; i < kLevelCommands.size(); ++i)
        setChecked(kLevelCommands[i], int(i) == level);
    if (engine_ && engine_->ready()) engine_->SetSkill(kLevels[std::size_t(level)].skill);
}

// 人机对弈: play goes on from the position on the board, the computer taking the other side.
void Table::mnuComputer(Side player) {
    if (session_.NetMode || customizing()) return;
    withEngine([this, player] {
        const int level = std::clamp(settings().computerLevel(), 0, 3);
        engine_->SetSkill(kLevels[std::size_t(level)].skill);
        engine_->NewGame();
        if (session_.ReplayMode) {
            // The point reached in a replay is where the game against the computer starts.
            autoPlay_.stop();
            session_.ReplayMode = false;
            replay_.Clear();
            setAllReplayControls(false);
        }
        stopThinking();
        computer_ = Opposite(player);
        viewPly_.reset();
        layComputerView();
        refreshComputerCommands();
        setStatus(0, player == Side::Red ? tr("人机对弈：你执红。") : tr("人机对弈：你执黑。"));
        emit changed(Aspect::Record);
        computerTurn();
    });
}

void Table::mnuComputerOff() {
    if (!computer_) return;
    leaveComputerGame();
    setStatus(0, tr("尚未建立连线！"));
}

void Table::leaveComputerGame() {
    stopThinking();
    if (!computer_) return;
    computer_.reset();
    refreshComputerCommands();
    syncTurn();
}

// The player's own side at the bottom, as in network play.
void Table::layComputerView() {
    session_.MySide = SideNumber(Opposite(*computer_));
    session_.Turned = *computer_ == Side::Red;
    syncBoard();
    SignSide();
    ShowTurnIcon();
}

void Table::setComputerCommands(bool enabled) {
    for (Cmd c : {Cmd::mnuComputerRed, Cmd::mnuComputerBlack, Cmd::mnuHint, Cmd::mnuAnalysis,
                  Cmd::mnuAnalyseGame})
        setEnabled(c, enabled);
    if (enabled) return;
    stopAnalysis();
    CancelGameAnalysis();
}

void Table::refreshComputerCommands() {
    setEnabled(Cmd::mnuComputerOff, computer_.has_value());
}

// The computer's turn: a king left to take is taken at once (the program's own rules allow the
// player to leave it); anything else is the engine's to find.
void Table::computerTurn() {
    if (!computer_ || game_.over() || game_.toMove() != *computer_ || engineThinking()) return;
    if (!engine_ || !(engine_->ready() || engine_->searching()))
        return withEngine([this] { computerTurn(); });
    for (const Move& m : LegalMoves(game_.position())) {
        if (!IsKing(m.captured)) continue;
        ProposeMove(m.slot, m.to, MoveInput::Engine);
        return;
    }
    const Level& level = kLevels[std::size_t(std::clamp(settings().computerLevel(), 0, 3))];
    think(EngineTask::Move, game_.position(), SearchLimit::Time(level.milliseconds));
}

void Table::think(EngineTask task, const Position& position, SearchLimit limit) {
    lastEvaluation_.reset();
    lastLine_.clear();
    searched_ = position;
    engineSearch_ = engine_->Search(position, limit);
    if (engineSearch_ == 0) {
        // A position the engine must not be given: a king missing, or one to be taken.
        engineTask_ = EngineTask::None;
        tell(tr("这个局面不能交给象棋引擎。"));
        return;
    }
    engineTask_ = task;
    ShowTurnIcon();
}

void Table::stopThinking() {
    if (!engineThinking()) return;
    if (engine_) engine_->Stop();
    engineTask_ = EngineTask::None;
    engineSearch_ = 0;
    drawOffered_ = false;
    ShowTurnIcon();
}

void Table::engineInfo(int search, const SearchInfo& info) {
    if (search != engineSearch_) return;
    lastEvaluation_ = centipawnsOf(info);
    // A search cut short by its time may end on a line of one move; the longer line for the
    // same first move says more.
    const bool sameStart =
        !lastLine_.empty() && !info.pv.empty() && info.pv.front() == lastLine_.front();
    if (!info.pv.empty() && (!sameStart || info.pv.size() >= lastLine_.size())) lastLine_ = info.pv;
}

void Table::engineMove(int search, std::optional<Move> move) {
    if (search != engineSearch_) return;
    const EngineTask task = std::exchange(engineTask_, EngineTask::None);
    engineSearch_ = 0;
    ShowTurnIcon();
    switch (task) {
        case EngineTask::None: return;
        case EngineTask::Hint: return showHint(move);
        case EngineTask::Draw:
            // The evaluation was the player's, who was to move.
            return answerDraw(lastEvaluation_ ? -*lastEvaluation_ : 0);
        case EngineTask::Move: break;
    }
    if (!computer_ || game_.over() || game_.toMove() != *computer_) return;
    if (std::exchange(drawOffered_, false)) {
        answerDraw(lastEvaluation_.value_or(0));
        if (game_.over() || boxOpen()) return;
    }
    if (!move) return computerHasNoMove();
    ProposeMove(move->slot, move->to, MoveInput::Engine);
}

// "bestmove (none)": the referee ends the game as mate or stalemate; without it the computer
// resigns.
void Table::computerHasNoMove() {
    if (referee()) {
        if (const auto result = NoMoveResult(game_.position())) {
            game_.SetResult(*result);
            emit changed(Aspect::Record);
            tell(RefereeAnnouncement(*result), [this] { EndGame(game_.result()); });
            return;
        }
    }
    const Result resigned = *computer_ == Side::Red ? Result::RedResigns : Result::BlackResigns;
    game_.SetResult(resigned);
    emit changed(Aspect::Record);
    tell(tr("电脑认输！"), [this] { EndGame(game_.result()); });
}

// 提和 against the computer: taken when it does not stand better by half a pawn.
void Table::offerComputerDraw() {
    if (game_.over()) return;
    if (engineTask_ == EngineTask::Move) {
        drawOffered_ = true;  // answered with the computer's move, from its own evaluation
        return;
    }
    withEngine([this] {
        think(EngineTask::Draw, game_.position(), SearchLimit::Time(kDrawMilliseconds));
    });
}

void Table::answerDraw(int computerCentipawns) {
    if (computerCentipawns >= kDrawAcceptBelow) {
        tell(tr("电脑不同意和棋。"));
        return;
    }
    stopThinking();
    game_.SetResult(Result::Draw);
    emit changed(Aspect::Record);
    tell(tr("电脑同意和棋。"), [this] { EndGame(Result::Draw); });
}

// 认输 against the computer: the player's loss.
void Table::resignToComputer() {
    if (game_.over()) return;
    stopThinking();
    const Result result = *computer_ == Side::Red ? Result::BlackResigns : Result::RedResigns;
    game_.SetResult(result);
    emit changed(Aspect::Record);
    EndGame(result);
}

// 悔棋 against the computer takes back its reply with the player's move: one ply while it
// thinks, two once it has answered.
void Table::takeBackFromComputer() {
    const int plies = game_.toMove() == *computer_ ? 1 : 2;
    if (game_.plyCount() < plies) return;
    stopThinking();
    for (int i = 0; i < plies; ++i) UndoMoves(UndoMode::Local);
    playMoveSound();
    computerTurn();  // a computer that opened the game has nothing to take back: it is its turn
}

// 提示: the engine's best move in the position shown, framed, and its line in the status line.
void Table::mnuHint() {
    if (session_.NetMode || customizing() || engineThinking()) return;
    const Position position = positionAfter(shownPly());
    if (NoMoveResult(position) || !position.bothKings()) return;
    withEngine([this, position] {
        if (engineThinking()) return;
        hintPly_ = shownPly();
        think(EngineTask::Hint, position, SearchLimit::Time(kHintMilliseconds));
    });
}

void Table::showHint(const std::optional<Move>& move) {
    // The board moved on meanwhile: the hint is for a position no longer shown.
    if (!move || hintPly_ != shownPly() || !searched_ || positionAfter(shownPly()) != *searched_)
        return;
    dropSelection();
    const Square from = toScreen(move->from), to = toScreen(move->to);
    view_.ChessOn = {true, ManPlace(from.col, from.row)};
    view_.ChessTo = {true, ManPlace(to.col, to.row)};
    emit changed(Aspect::Frames);

    const bool lineFits = !lastLine_.empty() && lastLine_.front() == *move;
    const std::vector<Move> pv = lineFits ? lastLine_ : std::vector<Move>{*move};
    showPassingNote(tr("提示：%1").arg(LineText(*searched_, pv)));
}

}  // namespace xq
