// 分析: the analysis pane follows the position shown with an endless search of an engine process
// of its own. A changed position stops the old search before the new one starts, and the pane is
// cleared at once, so no line of an old position is ever shown for a new one.

#include "engine/EngineLink.h"
#include "play/Table.h"

namespace xq {

namespace {
constexpr qsizetype kShownLineMoves = 10;

}  // namespace

void Table::mnuAnalysis() {
    if (analysisEngine_) {
        stopAnalysis();
        return;
    }
    if (session_.NetMode) return;
    analysisEngine_ = newEngineLink();
    if (!analysisEngine_) return offerEngineChoice(tr("找不到象棋引擎。"));
    connect(analysisEngine_.get(), &EngineLink::readied, this, [this] {
        analysed_.reset();
        followShownPosition();
    });
    connect(analysisEngine_.get(), &EngineLink::info, this, &Table::analysisInfo);
    connect(analysisEngine_.get(), &EngineLink::failed, this, [this](const QString& reason) {
        stopAnalysis();
        tell(reason);
    });
    analysisEngine_->Start(enginePath(), settings().engineArguments());
    setChecked(Cmd::mnuAnalysis, true);
    view_.Analysis = {true, QStringLiteral("…"), 0, {}};
    emit changed(Aspect::Analysis);
    if (!command(Cmd::mnuRecord).checked) mnuRecord();  // the pane lives beside the move list
}

void Table::stopAnalysis() {
    analysisPublish_.stop();
    analysisPending_.reset();
    analysed_.reset();
    analysisSearch_ = 0;
    if (analysisEngine_) {
        analysisEngine_->disconnect(this);
        analysisEngine_->Quit();
        analysisEngine_.release()->deleteLater();  // it may be inside its own signal
    }
    setChecked(Cmd::mnuAnalysis, false);
    view_.Analysis = {};
    emit changed(Aspect::Analysis);
}

// The position on the board changed (a move, a take-back, a replay step, a click in the list).
void Table::followShownPosition() {
    if (!analysisEngine_ || (!analysisEngine_->ready() && !analysisEngine_->searching())) return;
    if (setup_.active()) return;
    const Position position = positionAfter(shownPly());
    if (analysed_ && *analysed_ == position) return;  // a flip, or the same ply again
    analysed_ = position;
    analysisPublish_.stop();
    analysisPending_.reset();
    view_.Analysis = {true, QStringLiteral("…"), 0, {}};
    if (!HasStandardMove(position)) {
        analysisEngine_->Stop();
        analysisSearch_ = 0;
        view_.Analysis.evaluation = QStringLiteral("—");
    } else {
        analysisSearch_ = analysisEngine_->Search(position, SearchLimit::Endless());
        if (analysisSearch_ == 0) view_.Analysis.evaluation = QStringLiteral("—");
    }
    emit changed(Aspect::Analysis);
}

void Table::analysisInfo(int search, const SearchInfo& info) {
    if (search == 0 || search != analysisSearch_) return;
    analysisPending_ = info;
    if (!analysisPublish_.isActive()) analysisPublish_.start();
}

void Table::publishAnalysis() {
    if (!analysisPending_ || !analysed_) return;
    const SearchInfo info = *std::exchange(analysisPending_, std::nullopt);
    // The first moves of the line are what the pane has room for and what a player reads.
    const PlyEvaluation evaluation =
        FromSideToMove(info.centipawns, info.mateIn, analysed_->toMove());
    view_.Analysis = {true, EvaluationText(evaluation, true), info.depth,
                      LineText(*analysed_, info.pv, kShownLineMoves)};
    emit changed(Aspect::Analysis);
}

}  // namespace xq
