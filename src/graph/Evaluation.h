#pragma once
// The course of a game as the engine judged it: one evaluation per ply from red's side, the
// plies that threw away much of the mover's standing, and where each ply stands across a graph
// of them.

#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "board/Position.h"

namespace xq {

// An engine's judgement of a position from red's side: positive centipawns favour red; mateIn
// counts moves to mate, > 0 red mates, < 0 black mates. A mate may stand beside a score; the
// mate counts. A position where the side to move is already mated carries ±kMateScore
// centipawns instead (see MatedOnBoard): mateIn 0 would not say who won and counts as no
// evaluation.
struct PlyEvaluation {
    std::optional<int> centipawns;
    std::optional<int> mateIn;
};

// The score of a mate on the board; a mate in n moves scores n less, so a nearer mate is bigger.
constexpr int kMateScore = 10000;
// Beyond ten pawns either way a game is decided: the graph and the marks clip there.
constexpr int kClipCentipawns = 1000;
// How far the mover's own evaluation must fall for a mistake and for a blunder.
constexpr int kMistakeDrop = 150;
constexpr int kBlunderDrop = 300;

// The finished position in which `loser` is to move and has no move.
PlyEvaluation MatedOnBoard(Side loser);

// Centipawns from red's side, mates as ±(kMateScore - |n|); nothing when the evaluation holds
// neither a score nor a mate.
std::optional<int> RedCentipawns(const PlyEvaluation& evaluation);

// An engine's score, given for the side to move, turned to red's side. A mate in 0 says
// nothing of who mates and is left out.
PlyEvaluation FromSideToMove(std::optional<int> centipawns, std::optional<int> mateIn, Side toMove);
// Pawns with two decimals ("0.35", "-1.20"; "+0.35" with `plusForRed`), or a mate: "M3" when red
// mates in 3, "-M3" when black does.
QString EvaluationText(const PlyEvaluation& evaluation, bool plusForRed = false);

enum class MoveMark { None, Mistake, Blunder };

// The mark of one ply made by `mover`, from the evaluations of the positions before and after
// it: the mover's evaluation, clipped to ±kClipCentipawns, falling by kMistakeDrop is a mistake
// and by kBlunderDrop a blunder. Without both evaluations there is no mark.
MoveMark MarkMove(const std::optional<PlyEvaluation>& before,
                  const std::optional<PlyEvaluation>& after, Side mover);

// The marks of a whole game: afterPly[i] judges the position after ply i (0-based), `start` the
// position before the first ply, movers[i] made ply i. One mark per entry of afterPly; a ply
// without a mover gets none.
std::vector<MoveMark> MarkMistakes(const std::vector<std::optional<PlyEvaluation>>& afterPly,
                                   std::optional<PlyEvaluation> start,
                                   const std::vector<Side>& movers);

// The plies share the width of the graph in equal columns, the first at the left.
// The x of the centre of ply's column.
double XOfPly(int ply, const QRectF& area, int plyCount);
// The ply whose column holds x, clamped to 0..plyCount-1; -1 when there are no plies.
int PlyAtX(double x, const QRectF& area, int plyCount);

}  // namespace xq
