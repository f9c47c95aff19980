#pragma once
// frmMain: draws the table's state and forwards every click, key and command to it.

#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "app/MenuTable.h"
#include "play/Commands.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace xq {

class Table;
class BoardView;
class PressLabel;
class PaletteWindow;
class MoveListView;
class GraphView;
class LibraryWindow;
enum class Aspect;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(Table& table, QWidget* parent = nullptr);
    ~MainWindow() override;

    BoardView* boardView() const { return board_; }
    QAction* action(Cmd cmd) const;
    PaletteWindow* palette() const { return palette_; }
    MoveListView* moveList() const { return txtRecord_; }
    GraphView* graph() const { return graph_; }
    // 棋谱库: made the first time it is asked for, then raised; none before.
    LibraryWindow* library() const { return library_.get(); }
    // The factor the whole client area is drawn at: 1 at the default size.
    qreal layoutScale() const { return scale_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildMenus();
    void addMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
    void buildSidePanel(QWidget* client);
    void buildReplayBar(QWidget* panel);
    void refresh(Aspect aspect);
    void refreshAll();
    void refreshTexts();
    void refreshChat();
    void refreshMoveList();
    void showMoveList();
    void refreshButtonFaces();
    // Every control's place and font follow the client area's size.
    void relayout();
    QSize defaultClientSize(bool pane) const;
    void place(QWidget* widget, int left, int top, int width, int height);
    void replace(QWidget* widget, int left, int top, int width, int height);
    bool boardKey(QKeyEvent* event);
    void refreshCommands();
    void refreshButtons();
    void applyOuterSize();
    void placeOnScreen();
    void refreshPalette();
    void showLibrary();
    // 最近打开: the table's recent files, the newest first.
    void refreshRecent();

    Table& table_;
    BoardView* board_ = nullptr;
    std::array<PressLabel*, 10> captions_{};
    std::map<Cmd, QAction*> actions_;
    std::map<Cmd, QToolButton*> replayButtons_;
    QLineEdit* txtAddress_ = nullptr;
    QLabel* labMsg_ = nullptr;
    QPlainTextEdit* txtMsg_ = nullptr;
    QPlainTextEdit* txtSay_ = nullptr;
    MoveListView* txtRecord_ = nullptr;
    QLabel* analysis_ = nullptr;  // the analysis pane under the move list
    GraphView* graph_ = nullptr;  // the whole game's graph under it
    void layOutPane();
    void refreshAnalysis();
    std::array<QLabel*, 2> status_{};
    std::array<PressLabel*, 10> faces_{};
    // Each control's place in twips inside its parent at the default size.
    struct Placed {
        QWidget* widget;
        QRect twips;
    };
    std::vector<Placed> placed_;
    qreal scale_ = 1;
    bool paneShown_ = false;
    bool sized_ = false;
    bool onScreen_ = false;
    bool moveListQueued_ = false;
    PaletteWindow* palette_ = nullptr;
    std::unique_ptr<LibraryWindow> library_;
    QMenu* recent_ = nullptr;
};

}  // namespace xq
