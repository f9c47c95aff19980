#pragma once
// txtRecord: the record pane as a list of moves, a row per move number with red's move and
// black's reply. The ply shown on the board is marked; lines a replay has not reached are grey
// and lines it could not play are red. A click on a move hands it to the table.

#include <QTableWidget>
#include <vector>

#include "play/MoveList.h"

namespace xq {

class MoveListView : public QTableWidget {
    Q_OBJECT
  public:
    explicit MoveListView(QWidget* parent = nullptr);

    // The list as the table gives it; only cells whose move changed are rewritten.
    void show(const std::vector<MoveListItem>& items, int shownPly, const QString& result,
              const QString& redName, const QString& blackName);
    // The text of the list, row by row: "1. 炮二平五 马8进7", for tests and the clipboard.
    QString plainText() const;
    // Column widths for the pane's font: every move fits without wrapping.
    void fitColumns();

  signals:
    void moveChosen(const xq::MoveListItem& item);

  private:
    struct Cell {
        int row;
        int column;  // 1 red, 2 black
    };
    void place(const std::vector<MoveListItem>& items);
    void paint(std::size_t index, bool current);

    std::vector<MoveListItem> items_;
    std::vector<Cell> cells_;
    std::vector<int> rowNumbers_;
    int current_ = -1;  // the item of the ply shown
    QString result_;
};

}  // namespace xq
