#pragma once
// frmLibrary, 棋谱库: the games of a collection in a list to sort and filter, and the games that
// reached the position on the board with what was played next. The window shows the library as
// it stands at once, and brings it up to date in a thread of its own meanwhile.

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <thread>

#include "library/GameLibrary.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTimer;

namespace xq {

class Table;
class LibraryGamesModel;

class LibraryWindow : public QWidget {
    Q_OBJECT
  public:
    // `mainWindow` is raised when a game is opened on the board.
    explicit LibraryWindow(Table& table, QWidget* mainWindow = nullptr);
    // An update still running is cancelled and waited for: the builder stops between games.
    ~LibraryWindow() override;

    // The program's own collection: the library folders beside the program that exist.
    static QStringList DefaultSources();
    // Where a collection's library lives: under the user's application data, named after the
    // collection's sources.
    static QString DatabasePathFor(const QStringList& sources);

    // Shows the library of the collection as it stands, then brings it up to date. Until one is
    // set, the window's first showing opens the program's own collection.
    void setCollection(const QStringList& sources, const QString& databasePath);
    void openCollection(const QStringList& sources);
    const QStringList& sources() const { return sources_; }
    const QString& databasePath() const { return databasePath_; }
    const GameLibrary* library() const { return library_.get(); }

    // 更新: the library brought up to date with the collection's files.
    void startUpdate();
    // 取消: the update stops and the library stays as it was; nothing when none runs.
    void cancelUpdate();
    bool updating() const { return worker_.joinable(); }
    // 查找局面: the games that reached the position shown on the board.
    void searchPosition();

  signals:
    // An update is over (and the library reopened, when it is still the one shown).
    void updateEnded(xq::BuildOutcome outcome);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    QWidget* buildGamesTab();
    QWidget* buildSearchTab();
    void chooseFolder();
    void choosePgn();
    void showCollection();
    void reopen();
    void applyFilter();
    void showCount();
    // The status line, after what there is to know about the library itself (it was damaged).
    void setStatus(const QString& text);
    void showProgress();
    void showUpdating(bool running);
    void updateEndedWith(const BuildReport& report, const QString& databasePath);
    void openGame(int row);
    void openHit(int row);
    void openOnBoard(const QString& path, int index, int ply);

    Table& table_;
    QPointer<QWidget> mainWindow_;
    QStringList sources_;
    QString databasePath_;
    bool collectionSet_ = false;
    bool ownCollection_ = false;  // the program's own folders
    std::unique_ptr<GameLibrary> library_;
    std::vector<PositionHit> hits_;
    QString notice_;

    // The update: the worker owns its own connection; only these cross between the threads.
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<qint64> done_{0}, total_{0};
    std::atomic<bool> progressQueued_{false};
    bool updateAfter_ = false;  // the collection changed during an update: update the new one

    QLabel* collection_ = nullptr;
    QPushButton* folder_ = nullptr;
    QPushButton* pgn_ = nullptr;
    QPushButton* update_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QPushButton* search_ = nullptr;
    QLineEdit* player_ = nullptr;
    QLineEdit* text_ = nullptr;
    QLabel* count_ = nullptr;
    QTimer* filterTimer_ = nullptr;
    QTableView* games_ = nullptr;
    LibraryGamesModel* gamesModel_ = nullptr;
    QLabel* heading_ = nullptr;
    QTableView* moves_ = nullptr;
    QStandardItemModel* movesModel_ = nullptr;
    QTableView* hitsView_ = nullptr;
    QStandardItemModel* hitsModel_ = nullptr;
};

}  // namespace xq
