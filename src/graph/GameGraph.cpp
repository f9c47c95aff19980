#include "graph/GameGraph.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace xq {

namespace {

// The colours of the graph, chosen to read on a light background at a glance: red's side a warm
// red, black's a slate, the marks bright enough to stand out on either.
const QColor kRedFill(226, 104, 92);
const QColor kRedLine(150, 28, 22);
const QColor kBlackFill(68, 72, 82);
const QColor kBlackLine(20, 20, 24);
const QColor kMiddle(128, 128, 128);
const QColor kGrid(0, 0, 0, 28);
const QColor kCurrent(36, 110, 224);
const QColor kMistakeDot(255, 152, 0);
const QColor kBlunderDot(222, 16, 16);

// Where the plot's vertical scale lives: ten pawns (and mates) at `reach` from the middle. The
// scale spreads the first pawns of an advantage, where games are decided, and squeezes the rest.
struct Scale {
    double middle;
    double reach;
    double y(int redCentipawns) const {
        const double clipped = std::clamp(redCentipawns, -kClipCentipawns, kClipCentipawns);
        return middle - reach * std::tanh(clipped / kSpread) / std::tanh(kClipCentipawns / kSpread);
    }
    static constexpr double kSpread = 667;  // one pawn a sixth of the way, five seven tenths
};

// A pixel-aligned coordinate for a crisp one-pixel line.
double crisp(double v) {
    return std::floor(v) + 0.5;
}

}  // namespace

void DrawGameGraph(QPainter& painter, const QRectF& area,
                   const std::vector<std::optional<PlyEvaluation>>& afterPly,
                   const std::vector<MoveMark>& marks, int currentPly) {
    if (area.width() <= 0 || area.height() <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    const int count = int(afterPly.size());
    const double column = count > 0 ? area.width() / count : area.width();
    // Dots sit on the curve, no wider than a few columns; the scale keeps room for them at the
    // edges.
    const double dot = std::clamp(std::min(area.height() / 28.0, 0.4 * column + 1.5), 2.5, 5.0);
    const Scale scale{area.center().y(), std::max(0.0, area.height() / 2 - dot - 1.5)};

    // Faint guides: two and five pawns either way, and every ten moves.
    painter.setPen(QPen(kGrid, 1, Qt::DotLine));
    for (const int cp : {500, 200, -200, -500}) {
        const double y = crisp(scale.y(cp));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    if (column * 20 >= 24) {
        painter.setPen(QPen(kGrid, 1));
        for (int ply = 20; ply < count; ply += 20) {
            const double x = crisp(area.left() + ply * column);
            painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        }
    }

    // The curve, in runs of plies that have an evaluation; each run is flat across the outer
    // halves of its first and last columns so that a lone ply still shows.
    std::vector<std::optional<int>> values;
    for (const std::optional<PlyEvaluation>& evaluation : afterPly)
        values.push_back(evaluation ? RedCentipawns(*evaluation) : std::nullopt);
    const auto has = [&](int ply) { return ply >= 0 && ply < count && values[ply].has_value(); };
    std::vector<QPolygonF> runs;
    for (int i = 0; i < count; ++i) {
        if (!has(i)) continue;
        const QPointF point(XOfPly(i, area, count), scale.y(*values[i]));
        if (!has(i - 1)) runs.emplace_back().append(point - QPointF(column / 2, 0));
        runs.back().append(point);
        if (!has(i + 1)) runs.back().append(point + QPointF(column / 2, 0));
    }

    // Each half of the graph in its side's colours.
    struct Half {
        QRectF rect;
        QColor fill;
        QColor line;
    };
    const Half halves[] = {
        {QRectF(area.left(), area.top(), area.width(), scale.middle - area.top()), kRedFill,
         kRedLine},
        {QRectF(area.left(), scale.middle, area.width(), area.bottom() - scale.middle), kBlackFill,
         kBlackLine},
    };
    for (const Half& half : halves) {
        painter.save();
        painter.setClipRect(half.rect);
        for (const QPolygonF& run : runs) {
            QPolygonF shape = run;
            shape.prepend({run.front().x(), scale.middle});
            shape.append({run.back().x(), scale.middle});
            painter.setPen(Qt::NoPen);
            painter.setBrush(half.fill);
            painter.drawPolygon(shape);
        }
        painter.restore();
    }

    const double middle = crisp(scale.middle);
    painter.setPen(QPen(kMiddle, 1));
    painter.drawLine(QPointF(area.left(), middle), QPointF(area.right(), middle));

    for (const Half& half : halves) {
        painter.save();
        // The line's own width reaches a little past the middle on either side.
        painter.setClipRect(half.rect.adjusted(0, -0.75, 0, 0.75));
        painter.setPen(QPen(half.line, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF& run : runs) painter.drawPolyline(run);
        painter.restore();
    }

    if (currentPly >= 0 && currentPly < count) {
        const double x = XOfPly(currentPly, area, count);
        painter.setPen(QPen(kCurrent, 2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }

    for (int i = 0; i < count && i < int(marks.size()); ++i) {
        const MoveMark mark = marks[i];
        if (mark == MoveMark::None || !has(i)) continue;
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(mark == MoveMark::Blunder ? kBlunderDot : kMistakeDot);
        painter.drawEllipse(QPointF(XOfPly(i, area, count), scale.y(*values[i])), dot, dot);
    }
    painter.restore();
}

QImage RenderGameGraph(QSize size, const std::vector<std::optional<PlyEvaluation>>& afterPly,
                       const std::vector<MoveMark>& marks, int currentPly) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(QColor(250, 249, 246));
    QPainter painter(&image);
    DrawGameGraph(painter, QRectF(QPointF(0, 0), QSizeF(size)), afterPly, marks, currentPly);
    painter.end();
    return image;
}

}  // namespace xq
