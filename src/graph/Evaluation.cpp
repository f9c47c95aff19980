/*
 * Puts engine judgements on red's side and derives the graph and the marks from them.
 * FromSideToMove and MatedOnBoard build a PlyEvaluation, and RedCentipawns folds mates into one
 * centipawn scale. MarkMove and MarkMistakes compare that scale, clipped, across consecutive
 * positions, and XOfPly and PlyAtX map between plies and equal columns of an area.
 */
#include "graph/Evaluation.h"

#include <algorithm>
#include <cmath>

namespace xq {

PlyEvaluation MatedOnBoard(Side loser) {
    // Carried as a score rather than as mateIn 0, which would be dropped as signless: red mated
    // gives -kMateScore.
    return {loser == Side::Red ? -kMateScore : kMateScore, std::nullopt};
}

PlyEvaluation FromSideToMove(std::optional<int> centipawns, std::optional<int> mateIn,
                             Side toMove) {
    // Engine scores are for the side to move, so with black to move +120 becomes -120 for red.
    const int sign = toMove == Side::Red ? 1 : -1;
    PlyEvaluation evaluation;
    if (mateIn && *mateIn != 0) evaluation.mateIn = *mateIn * sign;
    if (centipawns) evaluation.centipawns = *centipawns * sign;
    return evaluation;
}

QString EvaluationText(const PlyEvaluation& evaluation, bool plusForRed) {
    if (evaluation.mateIn) {
        const int mate = *evaluation.mateIn;
        return (mate < 0 ? QStringLiteral("-M") : QStringLiteral("M")) +
               QString::number(std::abs(mate));
    }
    // An evaluation with neither a score nor a mate prints as "0.00", or "+0.00" with plusForRed.
    const int centipawns = evaluation.centipawns.value_or(0);
    return (plusForRed && centipawns >= 0 ? QStringLiteral("+") : QString()) +
           QString::number(centipawns / 100.0, 'f', 2);
}

std::optional<int> RedCentipawns(const PlyEvaluation& evaluation) {
    if (evaluation.mateIn) {
        const int n = *evaluation.mateIn;
        if (n == 0) return std::nullopt;  // no sign: nobody can tell who mates
        // Red mating in 3 gives 9997 and black mating in 3 (n = -3) gives -9997, so a nearer mate
        // lies further out.
        return n > 0 ? kMateScore - n : -(kMateScore + n);
    }
    return evaluation.centipawns;
}

namespace {

std::optional<int> clippedRed(const std::optional<PlyEvaluation>& evaluation) {
    if (!evaluation) return std::nullopt;
    const std::optional<int> red = RedCentipawns(*evaluation);
    if (!red) return std::nullopt;
    return std::clamp(*red, -kClipCentipawns, kClipCentipawns);
}

}  // namespace

MoveMark MarkMove(const std::optional<PlyEvaluation>& before,
                  const std::optional<PlyEvaluation>& after, Side mover) {
    const std::optional<int> from = clippedRed(before);
    const std::optional<int> to = clippedRed(after);
    if (!from || !to) return MoveMark::None;
    // Positive when the move hurt the mover: red going from 200 to 20 drops 180, a mistake; black
    // going from -100 to 250 drops 350, a blunder.
    const int drop = mover == Side::Red ? *from - *to : *to - *from;
    if (drop >= kBlunderDrop) return MoveMark::Blunder;
    if (drop >= kMistakeDrop) return MoveMark::Mistake;
    return MoveMark::None;
}

std::vector<MoveMark> MarkMistakes(const std::vector<std::optional<PlyEvaluation>>& afterPly,
                                   std::optional<PlyEvaluation> start,
                                   const std::vector<Side>& movers) {
    std::vector<MoveMark> marks(afterPly.size(), MoveMark::None);
    // The position before ply i is the one after ply i-1, or start for the first ply; plies past
    // the end of movers keep None.
    for (std::size_t i = 0; i < afterPly.size() && i < movers.size(); ++i)
        marks[i] = MarkMove(i == 0 ? start : afterPly[i - 1], afterPly[i], movers[i]);
    return marks;
}

double XOfPly(int ply, const QRectF& area, int plyCount) {
    if (plyCount <= 0) return area.center().x();
    // The column's centre: ply 0 of 4 in an area starting at x 0 and 400 wide lies at x 50.
    return area.left() + (ply + 0.5) * area.width() / plyCount;
}

int PlyAtX(double x, const QRectF& area, int plyCount) {
    if (plyCount <= 0) return -1;
    if (area.width() <= 0) return 0;
    // With that area, x 130 gives floor(1.3) = 1; an x outside the area is clamped to the first or
    // last ply.
    const double column = std::floor((x - area.left()) * plyCount / area.width());
    return int(std::clamp(column, 0.0, double(plyCount - 1)));
}

}  // namespace xq
