#pragma once
// picBoard: draws the board picture, the texts on it, the 32 pieces and the two frames from
// the table's state, and hands mouse releases to the table as piece or board clicks.

#include <QPixmap>
#include <QWidget>

#include "board/Geometry.h"

namespace xq {

class Table;

class BoardView : public QWidget {
    Q_OBJECT
  public:
    explicit BoardView(Table& table, QWidget* parent = nullptr);

    // The board's cursor follows the table's turn cursor.
    void updateCursor();

  signals:
    // A release on a piece picture (slot) or elsewhere on the board (point in twips).
    void pieceClicked(int slot, Qt::MouseButton button);
    void boardClicked(Qt::MouseButton button, xq::Point point);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    const QPixmap& boardPicture();

    Table& table_;
    QPixmap board_;
};

}  // namespace xq
