#pragma once
// frmGuess, "中国象棋 - 猜先": each player picks a king; the letters decide who plays red.

#include <QDialog>

namespace xq {

class GuessDialog : public QDialog {
    Q_OBJECT
  public:
    GuessDialog(int manStyle, QWidget* parent = nullptr);

    // "R" or "B" once a king was chosen; empty when the dialog was closed by the program.
    QString choice() const { return choice_; }

  protected:
    void reject() override {}  // no close box: only a king closes it

  private:
    QString choice_;
};

}  // namespace xq
