#pragma once
// A small picture of a game's course: red's advantage above the middle line, black's below, the
// current ply and the marked plies on it. Painted with QPainter alone, for the window and the
// record tool.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <optional>
#include <vector>

#include "graph/Evaluation.h"

class QPainter;

namespace xq {

// Paints the graph into `area` (no background of its own): the middle line, red's advantage
// filled above it and black's below, clipped at ten pawns with mates at the edge, the curve,
// a marker at currentPly (-1 for none), and an orange dot for each mistake and a red one for
// each blunder on the curve. Plies without an evaluation leave a gap; `marks` may be shorter
// than the evaluations.
void DrawGameGraph(QPainter& painter, const QRectF& area,
                   const std::vector<std::optional<PlyEvaluation>>& afterPly,
                   const std::vector<MoveMark>& marks, int currentPly);

// The same graph on a light background, filling an image of `size`.
QImage RenderGameGraph(QSize size, const std::vector<std::optional<PlyEvaluation>>& afterPly,
                       const std::vector<MoveMark>& marks, int currentPly);

}  // namespace xq
