#pragma once
// frmMain: draws the table's state and forwards every click, key and command to it.

#include <QMainWindow>
#include <array>
#include <map>

#include "play/Commands.h"

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace xq {

class Table;
class BoardView;
class PressLabel;
class PaletteWindow;
enum class Aspect;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(Table& table, QWidget* parent = nullptr);

    BoardView* boardView() const { return board_; }
    QAction* action(Cmd cmd) const;
    PaletteWindow* palette() const { return palette_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildMenus();
    void buildSidePanel(QWidget* client);
    void buildReplayBar(QWidget* panel);
    void refresh(Aspect aspect);
    void refreshAll();
    void refreshTexts();
    void refreshChat();
    void appendRecord(const QString& entry);
    void refreshCommands();
    void refreshButtons();
    void applyOuterSize();
    void placeOnScreen();
    void refreshPalette();

    Table& table_;
    BoardView* board_ = nullptr;
    std::array<PressLabel*, 10> captions_{};
    std::map<Cmd, QAction*> actions_;
    std::map<Cmd, QToolButton*> replayButtons_;
    QLineEdit* txtAddress_ = nullptr;
    QLabel* labMsg_ = nullptr;
    QPlainTextEdit* txtMsg_ = nullptr;
    QPlainTextEdit* txtSay_ = nullptr;
    QPlainTextEdit* txtRecord_ = nullptr;
    std::array<QLabel*, 2> status_{};
    bool placed_ = false;
    PaletteWindow* palette_ = nullptr;
};

}  // namespace xq
