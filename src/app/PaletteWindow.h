#pragma once
// frmChessMan, "棋子": the fourteen kinds of piece to place during a custom setup, and the
// button that finishes it.

#include <QWidget>
#include <array>

namespace xq {

class Table;
class PressLabel;

class PaletteWindow : public QWidget {
    Q_OBJECT
  public:
    PaletteWindow(Table& table, QWidget* owner);

    // Pictures in the current style, the frame on the piece in hand.
    void refresh();
    // Left edge at the main window's right edge, centred beside it.
    void placeBeside(const QWidget* window);

  protected:
    // On one computer closing the palette drops the setup; in network play, where no message
    // could tell the peer, the palette stays until the setup is finished.
    void closeEvent(QCloseEvent* event) override;

  private:
    Table& table_;
    std::array<PressLabel*, 14> pictures_{};
    int style_ = -1;
};

}  // namespace xq
