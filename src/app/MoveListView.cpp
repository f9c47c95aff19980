#include "app/MoveListView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace xq {

namespace {
const QColor kAheadColour(150, 150, 150);
const QColor kFaultyColour(200, 0, 0);
const QColor kCurrentFace(255, 230, 150);
const QColor kMistakeFace(255, 205, 140);
const QColor kBlunderFace(250, 160, 150);

// The list's header sizes its sections by their captions in the list's own font. Qt's header
// measures them in bold, for a highlighted section; this one highlights none, and the bold face
// would be loaded for nothing.
class PlainHeader : public QHeaderView {
  public:
    using QHeaderView::QHeaderView;

  protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        const QFontMetrics metrics(font());
        const QString caption =
            model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        return {
            metrics.horizontalAdvance(caption) + 2 * metrics.horizontalAdvance(QLatin1Char('0')),
            metrics.height() + 6};
    }
};
}  // namespace

MoveListView::MoveListView(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("txtRecord"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);  // the board keeps the keys that step through the list
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The headers are put in before the columns, which Qt's own would measure.
    setHorizontalHeader(new PlainHeader(Qt::Horizontal, this));
    setVerticalHeader(new PlainHeader(Qt::Vertical, this));
    setColumnCount(3);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalHeaderLabels({QString(), tr("红方"), tr("黑方")});
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i].row == row && cells_[i].column == column) emit moveChosen(items_[i]);
    });
}

void MoveListView::fitColumns() {
    const QFontMetrics metrics(font());
    const int pad = metrics.horizontalAdvance(QLatin1Char('0'));
    // The moves are written in Chinese notation in every language: the measure stays Chinese.
    const int move = metrics.horizontalAdvance(QStringLiteral("车一平二")) + pad;
    const int number = metrics.horizontalAdvance(QStringLiteral("888.")) + pad / 2;
    setColumnWidth(0, number);
    setColumnWidth(1, move);
    setColumnWidth(2, move);
    verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
    horizontalHeader()->setFixedHeight(metrics.height() + 6);
}

// Red's move opens a row; black's reply fills the row of the move before it, or opens one when
// black moves first or a line that could not be played took its place.
void MoveListView::place(const std::vector<MoveListItem>& items) {
    cells_.clear();
    rowNumbers_.clear();
    bool blackFilled = false;
    for (const MoveListItem& item : items) {
        const int column = item.mover == Side::Red ? 1 : 2;
        if (rowNumbers_.empty() || column == 1 || blackFilled) {
            rowNumbers_.push_back(item.number);
            blackFilled = false;
        }
        if (column == 2) blackFilled = true;
        cells_.push_back({int(rowNumbers_.size()) - 1, column});
    }
}

void MoveListView::paint(std::size_t index, bool current) {
    const MoveListItem& item = items_[index];
    const Cell& cell = cells_[index];
    QTableWidgetItem* shown = this->item(cell.row, cell.column);
    if (!shown) {
        shown = new QTableWidgetItem;
        setItem(cell.row, cell.column, shown);
    }
    shown->setText(item.text);
    switch (item.state) {
        case MoveListItem::State::Played: shown->setForeground(palette().text()); break;
        case MoveListItem::State::Ahead: shown->setForeground(kAheadColour); break;
        case MoveListItem::State::Faulty: shown->setForeground(kFaultyColour); break;
    }
    // The ply shown is marked first; a mistake's or a blunder's face tells it otherwise.
    QBrush face;
    if (item.mark == MoveMark::Mistake) face = kMistakeFace;
    if (item.mark == MoveMark::Blunder) face = kBlunderFace;
    if (current) face = kCurrentFace;
    shown->setBackground(face);
    shown->setToolTip(item.mark == MoveMark::Blunder   ? tr("严重失误")
                      : item.mark == MoveMark::Mistake ? tr("失误")
                                                       : QString());
}

void MoveListView::show(const std::vector<MoveListItem>& items, int shownPly, const QString& result,
                        const QString& redName, const QString& blackName) {
    const QString red = redName.isEmpty() ? tr("红方") : redName;
    const QString black = blackName.isEmpty() ? tr("黑方") : blackName;
    if (horizontalHeaderItem(1)->text() != red) horizontalHeaderItem(1)->setText(red);
    if (horizontalHeaderItem(2)->text() != black) horizontalHeaderItem(2)->setText(black);

    int current = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].state == MoveListItem::State::Played && items[i].ply == shownPly)
            current = int(i);

    // The common head of the old and the new list keeps its cells.
    std::size_t same = 0;
    while (same < items.size() && same < items_.size() && items[same] == items_[same]) ++same;
    const bool unchanged = same == items.size() && same == items_.size() && result == result_;
    if (unchanged && current == current_) return;

    if (!unchanged) {
        // The result row goes first: the moves may grow into its place.
        if (!result_.isEmpty()) {
            const int row = int(rowNumbers_.size());
            clearSpans();
            delete takeItem(row, 0);
            delete takeItem(row, 1);
        }
        for (std::size_t i = same; i < items_.size(); ++i)
            delete takeItem(cells_[i].row, cells_[i].column);
        const int keptRows = same == 0 ? 0 : cells_[same - 1].row;
        items_ = items;
        place(items_);
        setRowCount(int(rowNumbers_.size()) + (result.isEmpty() ? 0 : 1));
        for (int r = keptRows; r < int(rowNumbers_.size()); ++r)
            setItem(r, 0,
                    new QTableWidgetItem(QString::number(rowNumbers_[std::size_t(r)]) +
                                         QLatin1Char('.')));
        for (std::size_t i = same; i < items_.size(); ++i) paint(i, int(i) == current);
        result_ = result;
        if (!result.isEmpty()) {
            const int row = int(rowNumbers_.size());
            setSpan(row, 1, 1, 2);
            setItem(row, 1, new QTableWidgetItem(result));
        }
    }
    if (current_ >= 0 && std::size_t(current_) < items_.size() && std::size_t(current_) < same)
        paint(std::size_t(current_), false);
    current_ = current;
    if (current >= 0) {
        paint(std::size_t(current), true);
        scrollToItem(item(cells_[std::size_t(current)].row, cells_[std::size_t(current)].column));
    } else if (shownPly == 0) {
        scrollToTop();
    } else if (!unchanged) {
        scrollToBottom();
    }
}

QString MoveListView::plainText() const {
    QStringList lines;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            if (const QTableWidgetItem* i = item(r, c); i && !i->text().isEmpty())
                cells << i->text();
        lines << cells.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace xq
