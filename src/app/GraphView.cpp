/*
 * A widget that draws the table's whole-game analysis with DrawGameGraph, with a progress bar and
 * a cancel button laid along its bottom edge. refresh() must be called whenever the analysis state
 * changes. It shows or hides that bottom row and sets the bar from `searched` out of total().
 * graphArea() leaves space for the row only while the analysis runs, and both painting and clicks
 * use that same area. A left click maps its x position to a ply with PlyAtX and asks the table to
 * show that ply.
 */
#include "app/GraphView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include "graph/GameGraph.h"
#include "play/Table.h"

namespace xq {

GraphView::GraphView(Table& table, QWidget* parent) : QWidget(parent), table_(table) {
    setObjectName(QStringLiteral("picGraph"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("barAnalysis"));
    cancel_ = new QPushButton(tr("取消"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancelAnalysis"));
    // Cancel only asks the table to stop the analysis. The bar and the button hide on the next
    // refresh().
    connect(cancel_, &QPushButton::clicked, this, [this] { table_.CancelGameAnalysis(); });
    setCursor(Qt::PointingHandCursor);
}

QRectF GraphView::graphArea() const {
    // While the analysis runs, the graph gives up the progress bar's height plus a 4-pixel gap.
    // Every side is also inset by one pixel.
    const int row = table_.gameAnalysis().running ? progress_->sizeHint().height() + 4 : 0;
    return QRectF(rect().adjusted(1, 1, -1, -1 - row));
}

void GraphView::resizeEvent(QResizeEvent*) {
    const int h = progress_->sizeHint().height();
    const int button = cancel_->sizeHint().width();
    // The bar fills the bottom row except for the button's width and a 4-pixel gap before it.
    progress_->setGeometry(0, height() - h, width() - button - 4, h);
    cancel_->setGeometry(width() - button, height() - h, button, h);
}

void GraphView::refresh() {
    const Table::GameAnalysis& a = table_.gameAnalysis();
    progress_->setVisible(a.running);
    cancel_->setVisible(a.running);
    progress_->setRange(0, a.total());
    progress_->setValue(a.searched);
    update();
}

void GraphView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = graphArea();
    p.fillRect(area, QColor(250, 248, 242));
    // The background is drawn even when the analysis does not fit the game shown, but the graph
    // itself is not.
    if (!table_.gameAnalysisFits()) return;
    const Table::GameAnalysis& a = table_.gameAnalysis();
    // The ply to mark is shownPly() minus one, so the starting position passes -1.
    DrawGameGraph(p, area, a.evaluations, a.marks, table_.shownPly() - 1);
}

void GraphView::mousePressEvent(QMouseEvent* event) {
    // Only left presses count, and only while the analysis fits the game.
    if (event->button() != Qt::LeftButton || !table_.gameAnalysisFits()) return;
    const QRectF area = graphArea();
    if (!area.contains(event->position())) return;
    // PlyAtX gets the number of analysed moves, so the graph's width is divided among those plies.
    table_.ShowAnalysedPly(
        PlyAtX(event->position().x(), area, int(table_.gameAnalysis().moves.size())));
}

}  // namespace xq
