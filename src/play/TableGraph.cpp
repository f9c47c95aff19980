// 分析全局: every position of the game, and of a loaded record's lines still ahead, searched to a
// fixed depth by an engine process of its own, one after the other in the background. The
// evaluations are kept with the game while it is the one on the board and never written to
// its record file.

#include "engine/EngineLink.h"
#include "play/Table.h"
#include "replay/NotationReader.h"

namespace xq {

// The plies played, then the record's lines ahead as the replay would read them, up to the
// first line that cannot be played.
bool Table::collectRecordPlies(GameAnalysis& into) const {
    into.start = game_.start();
    for (const Ply& ply : game_.plies()) {
        into.moves.push_back(ply.move);
        into.movers.push_back(ply.mover);
        into.lines.push_back(ply.sourceLine);
        into.after.push_back(ply.after);
    }
    if (!session_.ReplayMode || game_.over()) return !into.moves.empty();
    Position walk = game_.position();
    for (int line = replay_.NextLine; line < replay_.RecordLines.size(); ++line) {
        std::optional<Move> move;
        if (line < replay_.exactUpTo) {
            const ExactMove& e = replay_.exact[std::size_t(line)];
            const int slot = walk.at({e[0], e[1]});
            const Square to{e[2], e[3]};
            if (slot != kNoSlot && Judge(walk, slot, to) == Verdict::Legal)
                move = Move{slot, {e[0], e[1]}, to, walk.at(to)};
        }
        if (!move) {
            const NotationResult read = ReadNotation(walk.board(), replay_.RecordLines[line]);
            if (!read.ok) break;
            const Square to{read.col, read.row};
            if (Judge(walk, read.mover, to) != Verdict::Legal) break;
            const Man& man = walk.man(read.mover);
            move = Move{read.mover, {man.col, man.row}, to, walk.at(to)};
        }
        into.movers.push_back(walk.toMove());
        into.moves.push_back(*move);
        into.lines.push_back(line);
        walk.make(*move);
        into.after.push_back(PackedPosition(walk));
        if (IsKing(move->captured)) break;
    }
    return !into.moves.empty();
}

void Table::mnuAnalyseGame() {
    if (session_.NetMode || customizing() || graph_.running) return;
    GameAnalysis next;
    if (!collectRecordPlies(next)) {
        tell(tr("没有可以分析的着法。"));
        return;
    }
    graphEngine_ = newEngineLink();
    if (!graphEngine_) return offerEngineChoice(tr("找不到象棋引擎。"));
    next.evaluations.resize(next.moves.size());
    next.running = true;
    graph_ = std::move(next);
    graphInfo_.reset();
    connect(graphEngine_.get(), &EngineLink::readied, this, &Table::analyseNextPosition);
    connect(graphEngine_.get(), &EngineLink::info, this, [this](int, const SearchInfo& info) {
        if (info.centipawns || info.mateIn) graphInfo_ = info;
    });
    connect(graphEngine_.get(), &EngineLink::bestMove, this, [this](int, std::optional<Move>) {
        const Position searched = graph_.searched == 0
                                      ? graph_.start
                                      : graph_.after[std::size_t(graph_.searched - 1)].unpack();
        if (!graphInfo_) return finishGraphPosition(std::nullopt);
        finishGraphPosition(
            FromSideToMove(graphInfo_->centipawns, graphInfo_->mateIn, searched.toMove()));
    });
    connect(graphEngine_.get(), &EngineLink::failed, this, [this](const QString& reason) {
        CancelGameAnalysis();
        tell(reason);
    });
    graphEngine_->Start(enginePath(), settings().engineArguments());
    if (!command(Cmd::mnuRecord).checked) mnuRecord();  // the graph lives under the move list
    emit changed(Aspect::Graph);
    emit changed(Aspect::Record);
}

// The next position: a finished one is judged on the board, the others by the engine.
void Table::analyseNextPosition() {
    while (graph_.running && graph_.searched < graph_.total()) {
        const Position position = graph_.searched == 0
                                      ? graph_.start
                                      : graph_.after[std::size_t(graph_.searched - 1)].unpack();
        if (!position.man(kRedKing).alive) return finishGraphPosition(MatedOnBoard(Side::Red));
        if (!position.man(kBlackKing).alive) return finishGraphPosition(MatedOnBoard(Side::Black));
        if (!HasStandardMove(position)) return finishGraphPosition(MatedOnBoard(position.toMove()));
        graphInfo_.reset();
        graphEngine_->NewGame();
        if (graphEngine_->Search(position, SearchLimit::ToDepth(graphDepth_)) != 0) return;
        // The side to move may take a king: it has won.
        return finishGraphPosition(MatedOnBoard(Opposite(position.toMove())));
    }
}

void Table::finishGraphPosition(std::optional<PlyEvaluation> evaluation) {
    if (!graph_.running) return;
    if (graph_.searched == 0)
        graph_.startEvaluation = evaluation;
    else
        graph_.evaluations[std::size_t(graph_.searched - 1)] = evaluation;
    ++graph_.searched;
    graph_.marks = MarkMistakes(graph_.evaluations, graph_.startEvaluation, graph_.movers);
    if (graph_.searched == graph_.total()) {
        graph_.running = false;
        graphEngine_->disconnect(this);
        graphEngine_->Quit();
        graphEngine_.release()->deleteLater();
    }
    emit changed(Aspect::Graph);
    emit changed(Aspect::Record);
    // The next position waits for the event loop: a finished game's judged positions must not
    // run the whole analysis inside one handler.
    if (graph_.running)
        QMetaObject::invokeMethod(this, &Table::analyseNextPosition, Qt::QueuedConnection);
}

// What was searched stays; the rest is not searched.
void Table::CancelGameAnalysis() {
    if (!graph_.running) return;
    graph_.running = false;
    if (graphEngine_) {
        graphEngine_->disconnect(this);
        graphEngine_->Quit();
        graphEngine_.release()->deleteLater();
    }
    emit changed(Aspect::Graph);
}

void Table::dropGameAnalysis() {
    if (graph_.moves.empty() && !graph_.running) return;
    CancelGameAnalysis();
    graph_ = {};
    emit changed(Aspect::Graph);
}

bool Table::gameAnalysisFits() const {
    if (graph_.moves.empty() || !(graph_.start == game_.start())) return false;
    const std::size_t played = std::min(graph_.moves.size(), game_.plies().size());
    for (std::size_t i = 0; i < played; ++i)
        if (!(graph_.moves[i] == game_.plies()[i].move)) return false;
    return game_.plies().size() <= graph_.moves.size();
}

void Table::ShowAnalysedPly(int index) {
    if (!gameAnalysisFits() || index < 0 || index >= int(graph_.moves.size())) return;
    if (index < game_.plyCount()) return ShowPly(index + 1);
    if (graph_.lines[std::size_t(index)] >= 0) PlayReplayTo(graph_.lines[std::size_t(index)]);
}

}  // namespace xq
