#include "app/BoardView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/Art.h"
#include "app/Twips.h"
#include "play/Table.h"

namespace xq {

namespace {
const QColor kTextColour(128, 64, 64);
const QColor kChessOnColour(255, 255, 0);
const QColor kChessToColour(255, 0, 0);

constexpr qreal kBoardWidthPx = qreal(kBoardWidth) / kTwipsPerPixel;
constexpr qreal kBoardHeightPx = qreal(kBoardHeight) / kTwipsPerPixel;
// The scale moves in steps of 1/40 (one pixel of a piece), so resizing the window renders
// a limited number of picture sizes.
constexpr qreal kScaleSteps = 40.0;
constexpr qreal kSmallestScale = 10.0 / kScaleSteps;

// Twips to the board picture's logical pixels.
constexpr qreal Lp(int twips) {
    return qreal(twips) / kTwipsPerPixel;
}

// The square a piece picture of the given size covers on a square, in logical pixels.
QRectF pictureBox(Square square, int manSize) {
    const Point place = ManPicturePlace(square.col, square.row, manSize);
    return {Lp(place.x), Lp(place.y), Lp(manSize), Lp(manSize)};
}

QRectF cellBox(Square square) {
    const Point corner = ManPlace(square.col, square.row);
    return {Lp(corner.x), Lp(corner.y), Lp(kSquareSize), Lp(kSquareSize)};
}

// A frame is kept at its square's corner; it is drawn around the piece picture, which is
// centred in the square.
void drawFrame(QPainter& p, const Frame& frame, int manSize, const QColor& colour) {
    if (!frame.visible) return;
    const int inset = (kSquareSize - manSize) / 2;
    const QRectF outer(Lp(frame.place.x + inset), Lp(frame.place.y + inset), Lp(manSize),
                       Lp(manSize));
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(outer.adjusted(1, 1, -1, -1));  // the 2-pixel border lies inside the frame
}

// Rounds a widget coordinate to whole device pixels, so pictures land pixel for pixel.
qreal onDevicePixel(qreal v, qreal dpr) {
    return std::round(v * dpr) / dpr;
}
}  // namespace

BoardView::BoardView(Table& table, QWidget* parent) : QWidget(parent), table_(table) {
    setObjectName(QStringLiteral("picBoard"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(sizeHint());
}

QSize BoardView::sizeHint() const {
    return {Px(kBoardWidth), Px(kBoardHeight)};
}

QSize BoardView::minimumSizeHint() const {
    return {int(std::ceil(kBoardWidthPx * kSmallestScale)),
            int(std::ceil(kBoardHeightPx * kSmallestScale))};
}

qreal BoardView::boardScale() const {
    const qreal fit = std::min(width() / kBoardWidthPx, height() / kBoardHeightPx);
    return std::max(kSmallestScale, std::floor(fit * kScaleSteps + 1e-6) / kScaleSteps);
}

QPointF BoardView::boardOrigin() const {
    const qreal s = boardScale();
    const qreal dpr = devicePixelRatioF();
    return {onDevicePixel(std::max(0.0, (width() - kBoardWidthPx * s) / 2), dpr),
            onDevicePixel(std::max(0.0, (height() - kBoardHeightPx * s) / 2), dpr)};
}

QPointF BoardView::toWidget(Point point) const {
    const qreal s = boardScale();
    return boardOrigin() + QPointF(Lp(point.x) * s, Lp(point.y) * s);
}

Point BoardView::toBoard(QPointF pos) const {
    const qreal s = boardScale();
    const QPointF p = (pos - boardOrigin()) / s * kTwipsPerPixel;
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

// The pictures are rendered for the screen's pixel ratio times the board's scale and shown
// pixel for pixel, so a larger board is sharper rather than blurred.
const QPixmap& BoardView::boardPicture(qreal scale) {
    const qreal dpr = devicePixelRatioF();
    if (board_.isNull() || !qFuzzyCompare(boardRatio_, dpr * scale)) {
        boardRatio_ = dpr * scale;
        board_ = art::board(boardRatio_);
        board_.setDevicePixelRatio(dpr);
    }
    return board_;
}

const QPixmap& BoardView::piecePicture(int style, int index, qreal scale) {
    const qreal dpr = devicePixelRatioF();
    if (style != piecesStyle_ || !qFuzzyCompare(piecesRatio_, dpr * scale)) {
        pieces_ = {};
        piecesStyle_ = style;
        piecesRatio_ = dpr * scale;
    }
    QPixmap& picture = pieces_[std::size_t(std::clamp(index, 0, 13))];
    if (picture.isNull()) {
        picture = art::piece(style, index, piecesRatio_);
        picture.setDevicePixelRatio(dpr);
    }
    return picture;
}

void BoardView::paintEvent(QPaintEvent*) {
    const qreal s = boardScale();
    const qreal dpr = devicePixelRatioF();
    const QPointF origin = boardOrigin();
    const WindowView& view = table_.view();
    const int manSize = table_.ManSize();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), palette().window());
    p.drawPixmap(origin, boardPicture(s));

    // Texts, marks and frames are drawn in the board picture's own pixels, scaled.
    auto onBoard = [&](auto&& draw) {
        p.save();
        p.translate(origin);
        p.scale(s, s);
        draw();
        p.restore();
    };

    onBoard([&] {
        for (const BoardText& text : view.BoardTexts)
            p.drawPixmap(QPointF(Lp(text.x), Lp(text.y)),
                         art::boardText(QString::fromStdString(text.text), text.pointSize,
                                        kTextColour, s * dpr));
        if (view.LastMove) {
            art::paintMoveFromMark(p, pictureBox(view.LastMove->first, manSize));
            art::paintMoveToMark(p, cellBox(view.LastMove->second));
        }
        if (view.CheckedKing) art::paintCheckGlow(p, pictureBox(*view.CheckedKing, manSize));
    });

    const bool dragging = press_.dragging && pressStillHolds();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Man& man = table_.board().man(slot);
        if (!man.alive || (dragging && slot == press_.slot)) continue;
        const QPointF at = toWidget(ManPicturePlace(man.col, man.row, manSize));
        p.drawPixmap(QPointF(onDevicePixel(at.x(), dpr), onDevicePixel(at.y(), dpr)),
                     piecePicture(view.ManStyle, ManPicture(slot), s));
    }

    onBoard([&] {
        if (view.CheckedKing) art::paintCheckRing(p, pictureBox(*view.CheckedKing, manSize));
        drawFrame(p, view.ChessOn, manSize, kChessOnColour);
        drawFrame(p, view.ChessTo, manSize, kChessToColour);
    });

    if (dragging) {
        // The dragged piece follows the cursor, lifted over the board by a soft shadow.
        const qreal size = Lp(manSize) * s;
        const QPointF centre = press_.cursor;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(centre + QPointF(size * 0.06, size * 0.1), size * 0.5, size * 0.5);
        const QPointF at = centre - QPointF(size / 2, size / 2);
        p.drawPixmap(QPointF(onDevicePixel(at.x(), dpr), onDevicePixel(at.y(), dpr)),
                     piecePicture(view.ManStyle, ManPicture(press_.slot), s));
    }
}

// The pressed piece is still alive on the square it was pressed on.
bool BoardView::pressStillHolds() const {
    if (press_.slot == kNoSlot) return false;
    const Man& man = table_.board().man(press_.slot);
    return man.alive && man.col == press_.square.col && man.row == press_.square.row;
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    press_ = {};
    const Point point = toBoard(event->position());
    if (const auto square = SquareAt(point); square && IsInsideMan(point, table_.ManSize())) {
        if (const int slot = table_.board().FindManAt(square->col, square->row); slot != kNoSlot)
            press_ = {slot, *square, event->position(), event->position(), false};
    }
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    if (press_.slot == kNoSlot || !(event->buttons() & Qt::LeftButton)) return;
    press_.cursor = event->position();
    if (!press_.dragging &&
        (press_.cursor - press_.at).manhattanLength() >= QApplication::startDragDistance())
        press_.dragging = true;
    if (press_.dragging) update();
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    const Point point = toBoard(event->position());
    if (event->button() != Qt::LeftButton) {
        releaseAt(point, event->button());
        return;
    }
    const Press press = press_;
    const bool dropped = press.dragging && pressStillHolds();
    press_ = {};
    if (press.dragging) update();
    const auto square = SquareAt(point);
    if (!dropped ||
        (square && square->col == press.square.col && square->row == press.square.row)) {
        // A click, or a piece dragged back onto its own square: as a release there.
        releaseAt(point, Qt::LeftButton);
        return;
    }
    // A drag is a click on the dragged piece and one on the square it is dropped on; anywhere
    // on that square counts, so the drop is taken at its intersection.
    emit pieceClicked(press.slot, Qt::LeftButton);
    releaseAt(square ? Intersection(square->col, square->row) : point, Qt::LeftButton);
}

void BoardView::releaseAt(Point point, Qt::MouseButton button) {
    // A release on a piece picture belongs to that piece; anywhere else to the board.
    if (const auto square = SquareAt(point); square && IsInsideMan(point, table_.ManSize())) {
        if (const int slot = table_.board().FindManAt(square->col, square->row); slot != kNoSlot) {
            emit pieceClicked(slot, button);
            return;
        }
    }
    emit boardClicked(button, point);
}

void BoardView::updateCursor() {
    const qreal dpr = devicePixelRatioF();
    switch (table_.view().Cursor) {
        case TurnCursor::Red: setCursor(QCursor(art::turnCursor(true, dpr), 16, 16)); break;
        case TurnCursor::Black: setCursor(QCursor(art::turnCursor(false, dpr), 16, 16)); break;
        case TurnCursor::Icon:
            setCursor(QCursor(art::programIcon().pixmap(QSize(32, 32), dpr), 16, 16));
            break;
        case TurnCursor::Thinking: setCursor(Qt::BusyCursor); break;
    }
}

}  // namespace xq
