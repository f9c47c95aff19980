#pragma once
// picBoard: draws the board picture, the texts on it, the 32 pieces, the two frames and the
// marks of the last move and of a check from the table's state, at any size of the widget, and
// hands mouse releases (and drags of a piece) to the table as piece or board clicks.

#include <QPixmap>
#include <QWidget>
#include <array>

#include "board/Geometry.h"
#include "board/Types.h"

namespace xq {

class Table;

class BoardView : public QWidget {
    Q_OBJECT
  public:
    explicit BoardView(Table& table, QWidget* parent = nullptr);

    // The board picture's own size, 380 x 437; any size of about that shape will do.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The board's cursor follows the table's turn cursor.
    void updateCursor();

    // The factor everything on the board is drawn at: the largest step of 1/40 at which the
    // whole board picture fits the widget. The board is centred in the widget.
    qreal boardScale() const;
    // A board point (twips) in widget coordinates, and back.
    QPointF toWidget(Point point) const;
    Point toBoard(QPointF pos) const;

  signals:
    // A release on a piece picture (slot) or elsewhere on the board (point in twips).
    void pieceClicked(int slot, Qt::MouseButton button);
    void boardClicked(Qt::MouseButton button, xq::Point point);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // A left press on a piece, which becomes a drag once the mouse moves far enough.
    struct Press {
        int slot = kNoSlot;
        Square square;
        QPointF at;
        QPointF cursor;
        bool dragging = false;
    };

    QPointF boardOrigin() const;
    const QPixmap& boardPicture(qreal scale);
    const QPixmap& piecePicture(int style, int index, qreal scale);
    bool pressStillHolds() const;
    void releaseAt(Point point, Qt::MouseButton button);

    Table& table_;
    QPixmap board_;
    qreal boardRatio_ = 0;
    std::array<QPixmap, 14> pieces_;
    int piecesStyle_ = -1;
    qreal piecesRatio_ = 0;
    Press press_;
};

}  // namespace xq
