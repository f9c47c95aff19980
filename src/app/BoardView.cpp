#include "app/BoardView.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/Art.h"
#include "app/Twips.h"
#include "play/Table.h"

namespace xq {

namespace {
const QColor kTextColour(128, 64, 64);
const QColor kChessOnColour(255, 255, 0);
const QColor kChessToColour(255, 0, 0);

void drawFrame(QPainter& p, const Frame& frame, int size, const QColor& colour) {
    if (!frame.visible) return;
    const QRectF outer(frame.place.x / double(kTwipsPerPixel),
                       frame.place.y / double(kTwipsPerPixel), size / double(kTwipsPerPixel),
                       size / double(kTwipsPerPixel));
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(outer.adjusted(1, 1, -1, -1));  // the 2-pixel border lies inside the frame
}
}  // namespace

BoardView::BoardView(Table& table, QWidget* parent) : QWidget(parent), table_(table) {
    setObjectName(QStringLiteral("picBoard"));
    setFixedSize(Px(kBoardWidth), Px(kBoardHeight));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QPixmap& BoardView::boardPicture() {
    const qreal dpr = devicePixelRatioF();
    if (board_.isNull() || !qFuzzyCompare(board_.devicePixelRatio(), dpr)) board_ = art::board(dpr);
    return board_;
}

void BoardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawPixmap(0, 0, boardPicture());

    const WindowView& view = table_.view();
    p.setPen(kTextColour);
    for (const BoardText& text : view.BoardTexts) {
        QFont font(art::boardFontFamily());
        font.setBold(true);
        font.setPointSize(text.pointSize);
        p.setFont(font);
        // The text's top-left corner is given for a Song face, whose characters fill their line;
        // CJK faces with taller lines would sit lower, so the baseline is set as Song's would be.
        const qreal pixels = text.pointSize * 96.0 / 72.0;
        p.drawText(QPointF(Px(text.x), Px(text.y) + 0.86 * pixels), QString::fromStdString(text.text));
    }

    const qreal dpr = devicePixelRatioF();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Man& man = table_.board().man(slot);
        if (!man.alive) continue;
        const Point place = ManPlace(man.col, man.row);
        p.drawPixmap(Px(place.x), Px(place.y), art::piece(view.ManStyle, ManPicture(slot), dpr));
    }
    drawFrame(p, view.ChessOn, table_.ManSize(), kChessOnColour);
    drawFrame(p, view.ChessTo, table_.ManSize(), kChessToColour);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    const Point point{int(pos.x() * kTwipsPerPixel), int(pos.y() * kTwipsPerPixel)};
    // A release on a piece picture belongs to that piece; anywhere else to the board.
    if (const auto square = SquareAt(point); square && IsInsideMan(point, table_.ManSize())) {
        if (const int slot = table_.board().FindManAt(square->col, square->row); slot != kNoSlot) {
            emit pieceClicked(slot, event->button());
            return;
        }
    }
    emit boardClicked(event->button(), point);
}

void BoardView::updateCursor() {
    const qreal dpr = devicePixelRatioF();
    switch (table_.view().Cursor) {
        case TurnCursor::Red: setCursor(QCursor(art::turnCursor(true, dpr), 16, 16)); break;
        case TurnCursor::Black: setCursor(QCursor(art::turnCursor(false, dpr), 16, 16)); break;
        case TurnCursor::Icon:
            setCursor(QCursor(art::programIcon().pixmap(QSize(32, 32), dpr), 16, 16));
            break;
    }
}

}  // namespace xq
