#pragma once
// picGraph: the whole game's evaluations drawn over its plies under the move list, the ply shown
// marked; a click shows the position after the ply under it. While the game is being analysed a
// progress bar and a cancel button stand below it.

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace xq {

class Table;

class GraphView : public QWidget {
    Q_OBJECT
  public:
    explicit GraphView(Table& table, QWidget* parent = nullptr);
    void refresh();
    // The graph's own area inside the widget, above the progress row.
    QRectF graphArea() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    Table& table_;
    QProgressBar* progress_;
    QPushButton* cancel_;
};

}  // namespace xq
