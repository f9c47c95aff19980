/*
 * A top-level window over a games library: a GameLibrary on a database file whose path comes from
 * the sources chosen. The top row names the collection; the status row shows messages and, during
 * an update, a bar with a cancel button. One tab lists every game, a page at a time, behind
 * filters; the other finds the games that reached the board's position. setCollection() is the
 * entry point: it reopens the database at once and then runs BuildLibrary on a worker thread. The
 * worker reports back through atomics and queued calls, and at its end the library is reopened.
 * Opening a game or a hit replays it on the table and raises the main window.
 */
#include "app/LibraryWindow.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Art.h"
#include "play/Table.h"
#include "record/Library.h"

namespace xq {

namespace {

// The number of rows the games model asks the library for at a time.
constexpr int kPageRows = 200;
constexpr int kHitsListed = 500;  // games listed under a position; the totals count them all
constexpr int kFilterDelayMs = 250;
// The bar's range is 0..1000, so qint64 counts of any size are scaled into an int.
constexpr int kProgressSteps = 1000;

QString resultWord(const QString& result) {
    if (result == QLatin1String("1-0"))
        return QCoreApplication::translate("xq::LibraryWindow", "红胜");
    if (result == QLatin1String("0-1"))
        return QCoreApplication::translate("xq::LibraryWindow", "黑胜");
    if (result == QLatin1String("1/2-1/2"))
        return QCoreApplication::translate("xq::LibraryWindow", "和棋");
    return {};
}

QStringList nativePaths(const QStringList& paths) {
    QStringList shown;
    for (const QString& path : paths) shown << QDir::toNativeSeparators(path);
    return shown;
}

// The parts in a row, each joined to the ones before it by the pattern, such as "%1、%2".
QString joinedBy(const QStringList& parts, const QString& pattern) {
    QString text = parts.value(0);
    // Example: parts "a", "b", "c" with "%1、%2" give "a、b", then "a、b、c". A single part comes back
    // unchanged, and no parts give an empty text.
    for (qsizetype i = 1; i < parts.size(); ++i) text = pattern.arg(text, parts[i]);
    return text;
}

// A list of rows to read, not to edit: whole rows selected, no grid of cell borders.
void setUpTable(QTableView* view, const char* name) {
    view->setObjectName(QString::fromLatin1(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is fixed at the font's height plus 6 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(true);
}

// Column widths for texts of so many characters of the view's font, never narrower than the
// column's header. The names, events and moves in the columns are Chinese in every language, so
// the measure, a Chinese character, stays Chinese. The result column (given as resultColumn)
// holds the words of the window's language, in English longer than two characters.
void setColumnWidths(QTableView* view, std::initializer_list<int> characters,
                     int resultColumn = -1) {
    const QFontMetrics text = view->fontMetrics();
    const QFontMetrics header = view->horizontalHeader()->fontMetrics();
    // The width of "中" is the unit every column is measured in.
    const int em = text.horizontalAdvance(QStringLiteral("中"));
    int column = 0;
    for (int chars : characters) {
        // Example: 6 characters with an em of 14 give 6 × 14 + 16 = 100 pixels, unless the
        // header's caption plus 24 is wider.
        int width = chars * em + 16;
        if (const QAbstractItemModel* model = view->model())
            width = std::max(width, header.horizontalAdvance(
                                        model->headerData(column, Qt::Horizontal).toString()) +
                                        24);
        // The result column also fits the longest of the three translated result words.
        if (column == resultColumn)
            for (const char* r : {"1-0", "0-1", "1/2-1/2"})
                width = std::max(width, text.horizontalAdvance(resultWord(QLatin1String(r))) + 16);
        // Only the columns listed get a width. A column after them, the last one in the games
        // table, takes the stretch.
        view->setColumnWidth(column++, width);
    }
}

QStandardItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QStandardItem(text);
    // The cells are selectable but not editable.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QStandardItem* number(int value, Qt::Alignment alignment = Qt::AlignRight) {
    return cell(QString::number(value), alignment);
}

// A game without an event, such as a record of the program's own, is known by its file's name,
// shown greyed.
const QColor kStandIn(128, 128, 128);

QString eventOrFile(const LibraryGame& game) {
    // completeBaseName drops only the last suffix, so "a/b.c.pgn" shows as "b.c".
    return game.event.isEmpty() ? QFileInfo(game.path).completeBaseName() : game.event;
}

QStandardItem* eventCell(const LibraryGame& game) {
    QStandardItem* item = cell(eventOrFile(game));
    if (game.event.isEmpty()) item->setForeground(kStandIn);
    item->setToolTip(QDir::toNativeSeparators(game.path));
    return item;
}

}  // namespace

// The games of the library as the list query finds them, a page at a time as the view scrolls.
class LibraryGamesModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces everything with the first page of `query`. The offset is forced to 0 and the limit
    // to kPageRows. The count is asked first, and rows are listed only when it is above 0. A null
    // library gives an empty model with a total of 0.
    void show(const GameLibrary* library, const ListQuery& query) {
        beginResetModel();
        library_ = library;
        query_ = query;
        query_.offset = 0;
        query_.limit = kPageRows;
        rows_.clear();
        total_ = library_ ? library_->count(query_) : 0;
        if (library_ && total_ > 0) rows_ = library_->list(query_);
        endResetModel();
    }
    const ListQuery& query() const { return query_; }
    int total() const { return total_; }
    const LibraryGame* gameAt(int row) const {
        // Null for any row not loaded yet or out of range.
        return row >= 0 && row < int(rows_.size()) ? &rows_[std::size_t(row)] : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        // Columns are cast straight to LibraryColumn, so the seven captions follow its order.
        return parent.isValid() ? 0 : 7;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // QT_TRANSLATE_NOOP only marks the texts for translation. The lookup happens when a header
        // is asked for.
        static const char* const kCaptions[] = {QT_TRANSLATE_NOOP("xq::LibraryWindow", "红方"),
                                                QT_TRANSLATE_NOOP("xq::LibraryWindow", "黑方"),
                                                QT_TRANSLATE_NOOP("xq::LibraryWindow", "赛事"),
                                                QT_TRANSLATE_NOOP("xq::LibraryWindow", "日期"),
                                                QT_TRANSLATE_NOOP("xq::LibraryWindow", "结果"),
                                                QT_TRANSLATE_NOOP("xq::LibraryWindow", "步数"),
                                                QT_TRANSLATE_NOOP("xq::LibraryWindow", "开局")};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 7)
            return {};
        return QCoreApplication::translate("xq::LibraryWindow", kCaptions[section]);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const LibraryGame* game = gameAt(index.row());
        if (!game) return {};
        const auto column = LibraryColumn(index.column());
        if (role == Qt::TextAlignmentRole)
            return column == LibraryColumn::Plies ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                  : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        if (role == Qt::ForegroundRole && column == LibraryColumn::Event && game->event.isEmpty())
            return kStandIn;
        if (role == Qt::ToolTipRole) {
            // The tooltip gives the game's file and its 1-based number within that file.
            const QString where = QCoreApplication::translate("xq::LibraryWindow", "%1\n第 %2 局")
                                      .arg(QDir::toNativeSeparators(game->path))
                                      .arg(game->index + 1);
            // The event column shows the full event above the location, and the opening column
            // shows the opening alone, since both may be cut short in the cell.
            if (column == LibraryColumn::Event && !game->event.isEmpty())
                return game->event + QLatin1Char('\n') + where;
            if (column == LibraryColumn::Opening) return game->opening;
            return where;
        }
        if (role != Qt::DisplayRole) return {};
        switch (column) {
            case LibraryColumn::Red: return game->red;
            case LibraryColumn::Black: return game->black;
            case LibraryColumn::Event: return eventOrFile(*game);
            case LibraryColumn::Date: return game->date;
            case LibraryColumn::Result: return resultWord(game->result);
            case LibraryColumn::Plies: return game->plies;
            case LibraryColumn::Opening: return game->opening;
        }
        return {};
    }

    // A click on a column's header: the library sorts, the list starts again from the top.
    void sort(int column, Qt::SortOrder order) override {
        // Columns outside 0..6 are ignored.
        if (column < 0 || column >= 7) return;
        ListQuery query = query_;
        query.sortBy = LibraryColumn(column);
        query.descending = order == Qt::DescendingOrder;
        // show() starts again from offset 0, so the view goes back to the first page in the new
        // order.
        show(library_, query);
    }

    bool canFetchMore(const QModelIndex& parent) const override {
        // More pages exist while fewer rows are loaded than were counted.
        return !parent.isValid() && library_ && int(rows_.size()) < total_;
    }
    void fetchMore(const QModelIndex& parent) override {
        if (!canFetchMore(parent)) return;
        ListQuery page = query_;
        // The next page starts after the rows loaded so far; its limit stays kPageRows, taken from
        // query_.
        page.offset = int(rows_.size());
        std::vector<LibraryGame> more = library_->list(page);
        if (more.empty()) {  // fewer than counted: the list ends here
            // Lowering the total makes canFetchMore false from now on.
            total_ = int(rows_.size());
            return;
        }
        // Example: with 200 rows loaded and 200 more fetched, rows 200 to 399 are inserted.
        beginInsertRows({}, int(rows_.size()), int(rows_.size() + more.size()) - 1);
        for (LibraryGame& game : more) rows_.push_back(std::move(game));
        endInsertRows();
    }

  private:
    const GameLibrary* library_ = nullptr;
    ListQuery query_;
    int total_ = 0;
    std::vector<LibraryGame> rows_;
};

LibraryWindow::LibraryWindow(Table& table, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window), table_(table), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("frmLibrary"));
    setWindowTitle(tr("棋谱库"));
    setWindowIcon(art::programIcon());
    setAttribute(Qt::WA_QuitOnClose, false);  // the main window's closing ends the program
    buildControls();
    // Hides the bar and the cancel button. Update stays disabled because there is no database path
    // yet.
    showUpdating(false);
    resize(960, 620);
}

LibraryWindow::~LibraryWindow() {
    // Setting cancel_ gives the build its stop flag before the thread is joined. Calls the worker
    // has queued are dropped once the window is gone.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

// Only folders that exist next to the program are used, in the order LibraryFolders() gives.
QStringList LibraryWindow::DefaultSources() {
    const QString program = QCoreApplication::applicationDirPath();
    QStringList sources;
    for (const LibraryFolder& folder : LibraryFolders()) {
        const QString path = JoinPath(program, folder.name);
        if (FolderExists(path)) sources << path;
    }
    return sources;
}

// The paths are made absolute and sorted, so the same sources in any order map to the same
// database. The name is "library-", the first 16 hex digits of the SHA-1 of the paths joined by
// line breaks, and ".sqlite", inside the app data folder.
QString LibraryWindow::DatabasePathFor(const QStringList& sources) {
    QStringList paths;
    for (const QString& source : sources) paths << QFileInfo(source).absoluteFilePath();
    paths.sort();
    const QByteArray digest =
        QCryptographicHash::hash(paths.join(u'\n').toUtf8(), QCryptographicHash::Sha1);
    const QString name =
        QStringLiteral("library-") + QString::fromLatin1(digest.toHex().left(16)) + ".sqlite";
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(name);
}

void LibraryWindow::buildControls() {
    collection_ = new QLabel(this);
    collection_->setObjectName(QStringLiteral("lblLibraryCollection"));
    collection_->setTextFormat(Qt::PlainText);
    // A long path must not widen the window.
    collection_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    folder_ = new QPushButton(tr("打开文件夹…"), this);
    folder_->setObjectName(QStringLiteral("cmdLibraryFolder"));
    pgn_ = new QPushButton(tr("打开 PGN…"), this);
    pgn_->setObjectName(QStringLiteral("cmdLibraryPgn"));
    update_ = new QPushButton(tr("更新"), this);
    update_->setObjectName(QStringLiteral("cmdLibraryUpdate"));
    update_->setToolTip(tr("读入新的和改过的文件，去掉已删除的文件"));
    auto* top = new QHBoxLayout;
    top->addWidget(collection_, 1);
    top->addWidget(folder_);
    top->addWidget(pgn_);
    top->addWidget(update_);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblLibraryStatus"));
    status_->setTextFormat(Qt::PlainText);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("barLibrary"));
    bar_->setRange(0, kProgressSteps);
    bar_->setFixedWidth(240);
    cancelButton_ = new QPushButton(tr("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("cmdLibraryCancel"));
    auto* progress = new QHBoxLayout;
    progress->addWidget(status_, 1);
    progress->addWidget(bar_);
    progress->addWidget(cancelButton_);
    // The row keeps its height when the bar and the button come and go.
    status_->setMinimumHeight(cancelButton_->sizeHint().height());

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabLibrary"));
    tabs_->addTab(buildGamesTab(), tr("全部棋局"));
    tabs_->addTab(buildSearchTab(), tr("局面查找"));
    // The search button sits in the tab bar's corner, so it can be seen from both tabs.
    search_ = new QPushButton(tr("查找局面"), tabs_);
    search_->setObjectName(QStringLiteral("cmdLibrarySearch"));
    search_->setToolTip(tr("哪些棋局走到了棋盘上的局面，接着怎么走，结果如何"));
    tabs_->setCornerWidget(search_, Qt::TopRightCorner);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(progress);
    layout->addWidget(tabs_, 1);

    connect(folder_, &QPushButton::clicked, this, &LibraryWindow::chooseFolder);
    connect(pgn_, &QPushButton::clicked, this, &LibraryWindow::choosePgn);
    connect(update_, &QPushButton::clicked, this, &LibraryWindow::startUpdate);
    connect(cancelButton_, &QPushButton::clicked, this, &LibraryWindow::cancelUpdate);
    connect(search_, &QPushButton::clicked, this, &LibraryWindow::searchPosition);
}

QWidget* LibraryWindow::buildGamesTab() {
    auto* page = new QWidget;
    player_ = new QLineEdit(page);
    player_->setObjectName(QStringLiteral("txtLibraryPlayer"));
    player_->setClearButtonEnabled(true);
    player_->setPlaceholderText(tr("红方或黑方"));
    text_ = new QLineEdit(page);
    text_->setObjectName(QStringLiteral("txtLibraryText"));
    text_->setClearButtonEnabled(true);
    text_->setPlaceholderText(tr("棋手、赛事、日期或开局着法"));
    count_ = new QLabel(page);
    count_->setObjectName(QStringLiteral("lblLibraryCount"));
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(tr("棋手"), page));
    filters->addWidget(player_, 1);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(tr("任意文字"), page));
    filters->addWidget(text_, 2);
    filters->addSpacing(12);
    filters->addWidget(count_);

    games_ = new QTableView(page);
    setUpTable(games_, "tblLibraryGames");
    gamesModel_ = new LibraryGamesModel(this);
    games_->setModel(gamesModel_);
    games_->horizontalHeader()->setSortIndicator(int(LibraryColumn::Date), Qt::AscendingOrder);
    // Turning sorting on makes the view call the model's sort() with the date indicator. While
    // there is no library yet, that only sets the query's order.
    games_->setSortingEnabled(true);
    // Six widths for seven columns: the opening column, the last one, stretches.
    setColumnWidths(games_, {6, 6, 12, 6, 3, 3}, int(LibraryColumn::Result));
    showCount();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(filters);
    layout->addWidget(games_, 1);

    // The filters apply as they are typed, once the typing pauses.
    filterTimer_ = new QTimer(this);
    filterTimer_->setSingleShot(true);
    filterTimer_->setInterval(kFilterDelayMs);
    connect(filterTimer_, &QTimer::timeout, this, &LibraryWindow::applyFilter);
    for (QLineEdit* box : {player_, text_})
        connect(box, &QLineEdit::textChanged, filterTimer_, qOverload<>(&QTimer::start));
    connect(games_, &QTableView::activated, this,
            [this](const QModelIndex& index) { openGame(index.row()); });
    return page;
}

QWidget* LibraryWindow::buildSearchTab() {
    auto* page = new QWidget;
    heading_ = new QLabel(tr("摆好局面，按“查找局面”。"), page);
    heading_->setObjectName(QStringLiteral("lblLibraryHeading"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);

    moves_ = new QTableView(page);
    setUpTable(moves_, "tblLibraryMoves");
    // The columns are move, games, red wins, draws and black wins.
    movesModel_ = new QStandardItemModel(0, 5, this);
    movesModel_->setHorizontalHeaderLabels(
        {tr("着法"), tr("局数"), tr("红胜"), tr("和"), tr("黑胜")});
    moves_->setModel(movesModel_);
    // Headers and counts fit whatever the language's words for them.
    moves_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    hitsView_ = new QTableView(page);
    setUpTable(hitsView_, "tblLibraryHits");
    hitsModel_ = new QStandardItemModel(0, 7, this);
    hitsModel_->setHorizontalHeaderLabels(
        {tr("红方"), tr("黑方"), tr("赛事"), tr("日期"), tr("结果"), tr("第几步"), tr("下一着")});
    hitsView_->setModel(hitsModel_);
    // The result column is column 4 here.
    setColumnWidths(hitsView_, {6, 6, 10, 6, 3, 3, 5}, 4);
    hitsView_->horizontalHeader()->setStretchLastSection(false);
    // In this table the event column (2) stretches instead of the last one.
    hitsView_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

    auto* split = new QSplitter(Qt::Horizontal, page);
    split->addWidget(moves_);
    split->addWidget(hitsView_);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({320, 620});
    split->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading_);
    layout->addWidget(split, 1);
    connect(hitsView_, &QTableView::activated, this,
            [this](const QModelIndex& index) { openHit(index.row()); });
    return page;
}

void LibraryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a first show, before any collection was set, picks the program's own folders. Later
    // shows keep what is open.
    if (collectionSet_) return;
    const QStringList sources = DefaultSources();
    // No folders means an empty database path: setCollection() clears the library and starts no
    // update.
    setCollection(sources, sources.isEmpty() ? QString() : DatabasePathFor(sources));
    // This comes after setCollection() because setCollection() sets ownCollection_ to false.
    ownCollection_ = true;
    showCollection();
    if (sources.isEmpty())
        status_->setText(tr("程序文件夹里没有棋谱文件夹。请打开一个文件夹或 PGN 文件。"));
}

// Closing the window stops an update; the library stays as it was.
void LibraryWindow::closeEvent(QCloseEvent* event) {
    // Clears any update queued to follow and asks the worker to stop. The thread is joined later,
    // in updateEndedWith().
    if (updating()) {
        updateAfter_ = false;
        cancel_ = true;
    }
    QWidget::closeEvent(event);
}

void LibraryWindow::openCollection(const QStringList& sources) {
    setCollection(sources, DatabasePathFor(sources));
}

void LibraryWindow::setCollection(const QStringList& sources, const QString& databasePath) {
    // Choosing the collection already open only updates it.
    if (collectionSet_ && sources == sources_ && databasePath == databasePath_) {
        startUpdate();
        return;
    }
    collectionSet_ = true;
    ownCollection_ = false;
    sources_ = sources;
    databasePath_ = databasePath;
    // The notice came from the previous database, so it no longer applies.
    notice_.clear();
    showCollection();
    hits_.clear();
    // Search results from the previous collection are cleared along with the heading.
    movesModel_->setRowCount(0);
    hitsModel_->setRowCount(0);
    heading_->setText(tr("摆好局面，按“查找局面”。"));
    tabs_->setCurrentIndex(0);
    if (databasePath_.isEmpty()) {
        library_.reset();
        gamesModel_->show(nullptr, gamesModel_->query());
        showCount();
        // A previous collection's update may still be running, so the bar stays shown until it
        // ends.
        showUpdating(updating());
        return;
    }
    // The database's folder is created before the library is opened.
    QDir().mkpath(QFileInfo(databasePath_).absolutePath());
    reopen();  // what the library holds shows at once; the update follows
    if (updating()) {
        // The update of the collection shown before stops; this one's starts when it has.
        updateAfter_ = true;
        cancel_ = true;
        return;
    }
    // No update is running, so this collection's update starts now.
    startUpdate();
}

void LibraryWindow::showCollection() {
    // The program's own folders are shown by name only; any other collection shows its full paths.
    if (ownCollection_) {
        QStringList names;
        for (const QString& source : sources_) names << QFileInfo(source).fileName();
        //: Two of the names of the program's library folders, or the names so far and the next.
        const QString pattern = tr("%1、%2");
        collection_->setText(
            tr("本程序的棋谱：%1").arg(names.isEmpty() ? tr("无") : joinedBy(names, pattern)));
    } else {
        //: Two of the paths of a collection's folders and files, or the paths so far and the next.
        const QString pattern = tr("%1；%2");
        collection_->setText(tr("棋谱集：%1").arg(joinedBy(nativePaths(sources_), pattern)));
    }
    // The tooltip holds every full path, one per line.
    collection_->setToolTip(nativePaths(sources_).join(u'\n'));
}

void LibraryWindow::chooseFolder() {
    // The dialog starts in the collection's folder when it is a single folder; otherwise in the
    // program's folder.
    const QString start = sources_.size() == 1 && QFileInfo(sources_[0]).isDir()
                              ? sources_[0]
                              : QCoreApplication::applicationDirPath();
    auto* dialog = new QFileDialog(this, tr("打开棋谱文件夹"), start);
    dialog->setObjectName(QStringLiteral("dlgLibraryFolder"));
    // The dialog deletes itself when closed and is opened without blocking. The choice arrives
    // through fileSelected.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& path) { openCollection({path}); });
    dialog->open();
}

void LibraryWindow::choosePgn() {
    auto* dialog =
        new QFileDialog(this, tr("打开 PGN 棋谱"), QCoreApplication::applicationDirPath(),
                        tr("PGN 棋谱 (*.pgn *.PGN);;所有文件 (*)"));
    dialog->setObjectName(QStringLiteral("dlgLibraryPgn"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& path) { openCollection({path}); });
    dialog->open();
}

// A new GameLibrary on the database: the list shows it with the sort and the filters kept.
void LibraryWindow::reopen() {
    auto fresh = std::make_unique<GameLibrary>(databasePath_);
    // A message from opening, kept as notice_, is put in front of every later status.
    if (!fresh->message().isEmpty()) notice_ = fresh->message();
    ListQuery query = gamesModel_->query();
    query.player = player_->text();
    query.text = text_->text();
    // Only an open library is given to the model; one that failed to open shows an empty list.
    gamesModel_->show(fresh->isOpen() ? fresh.get() : nullptr, query);
    // The old library is destroyed only now, after the model holds a pointer to the new one.
    library_ = std::move(fresh);
    showCount();
    // Search needs an open library.
    search_->setEnabled(library_->isOpen());
    if (!library_->isOpen())
        setStatus(tr("打不开棋谱库：%1").arg(QDir::toNativeSeparators(databasePath_)));
}

void LibraryWindow::applyFilter() {
    // Stops a pending timer, so a direct call does not run the filter a second time.
    filterTimer_->stop();
    ListQuery query = gamesModel_->query();
    query.player = player_->text();
    query.text = text_->text();
    gamesModel_->show(library_ && library_->isOpen() ? library_.get() : nullptr, query);
    showCount();
}

void LibraryWindow::showCount() {
    count_->setText(tr("共 %1 局").arg(gamesModel_->total()));
}

void LibraryWindow::setStatus(const QString& text) {
    // Example: with the notice "X", the status "Y" shows as "X Y".
    status_->setText(notice_.isEmpty() ? text : notice_ + QLatin1Char(' ') + text);
}

void LibraryWindow::startUpdate() {
    // Only one worker runs at a time, and there is nothing to build without a database.
    if (updating() || databasePath_.isEmpty()) return;
    cancel_ = false;
    done_ = 0;
    total_ = 0;
    // The path and the sources are copied, so the worker never reads the window's members.
    const QString databasePath = databasePath_;
    const QStringList sources = sources_;
    // The worker reads and writes nothing of the window but the atomics; what it has to say
    // comes back through queued calls, which Qt drops if the window is gone.
    worker_ = std::thread([this, databasePath, sources] {
        // The callback runs on the worker thread and only stores the counts in atomics.
        const auto progress = [this](qint64 done, qint64 total) {
            done_ = done;
            total_ = total;
            // The exchange keeps at most one showProgress call queued. Later calls only refresh
            // the atomics, which that queued call reads when it runs.
            if (progressQueued_.exchange(true)) return;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    progressQueued_ = false;
                    showProgress();
                },
                Qt::QueuedConnection);
        };
        // The build gets the address of cancel_, the flag that cancelUpdate, closeEvent,
        // setCollection and the destructor set.
        const BuildReport report = BuildLibrary(databasePath, sources, progress, &cancel_);
        // The report and the path are copied into the queued call. This is the worker's last act
        // before it returns.
        QMetaObject::invokeMethod(
            this, [this, report, databasePath] { updateEndedWith(report, databasePath); },
            Qt::QueuedConnection);
    });
    showUpdating(true);
    setStatus(tr("正在更新棋谱库…"));
}

void LibraryWindow::cancelUpdate() {
    if (!updating()) return;
    updateAfter_ = false;
    cancel_ = true;
    // The cancel button stays disabled until the update ends.
    cancelButton_->setEnabled(false);
    setStatus(tr("正在取消…"));
}

void LibraryWindow::showProgress() {
    if (!updating()) return;
    // Each atomic is read once. std::min keeps done from going past total: done 3 of total 7 gives
    // 3 × 1000 / 7 = 428.
    const qint64 total = total_, done = done_;
    // A total of 0 leaves the bar empty.
    bar_->setValue(total > 0 ? int(std::min(done, total) * kProgressSteps / total) : 0);
}

void LibraryWindow::showUpdating(bool running) {
    bar_->setValue(0);
    bar_->setVisible(running);
    cancelButton_->setVisible(running);
    cancelButton_->setEnabled(running);
    // Update is enabled only while no update runs and there is a database.
    update_->setEnabled(!running && !databasePath_.isEmpty());
}

void LibraryWindow::updateEndedWith(const BuildReport& report, const QString& databasePath) {
    // The queued call is the worker's last act, so the join waits at most for the thread to
    // return.
    if (worker_.joinable()) worker_.join();  // it has returned, or is about to
    showUpdating(false);
    // An update queued by setCollection() runs first; the old report is dropped and updateEnded is
    // not emitted.
    if (updateAfter_) {
        updateAfter_ = false;
        startUpdate();
        return;
    }
    // A report for a database that is no longer shown is dropped silently.
    if (databasePath != databasePath_) return;
    // A successful build that still carries a message replaces the notice with the fixed text
    // about rebuilding.
    if (report.outcome == BuildOutcome::Built && !report.message.isEmpty())
        notice_ = tr("棋谱库已损坏，已重新建立。");
    // Reopening shows what the build wrote, keeping the sort and the filters.
    reopen();
    switch (report.outcome) {
        case BuildOutcome::Built: {
            // A sentence joins the ones before it, %1, as the translation places them.
            QString text = tr("棋谱库已更新，共 %1 局。").arg(report.games);
            // Each extra sentence is added only when its count is above 0.
            if (report.filesIndexed > 0)
                //: %1 is the sentences before this one.
                text = tr("%1读入 %2 个文件。").arg(text, QString::number(report.filesIndexed));
            if (report.filesDropped > 0)
                //: %1 is the sentences before this one.
                text = tr("%1去掉已删除的 %2 个文件。")
                           .arg(text, QString::number(report.filesDropped));
            setStatus(text);
            break;
        }
        case BuildOutcome::Cancelled: setStatus(tr("已取消，棋谱库保持原样。")); break;
        case BuildOutcome::Failed: setStatus(tr("更新失败：%1").arg(report.message)); break;
    }
    // Emitted only for an update of the database that is still shown.
    emit updateEnded(report.outcome);
}

void LibraryWindow::searchPosition() {
    if (!library_ || !library_->isOpen()) return;
    // Searches the position on the board, listing at most kHitsListed hits; the totals count every
    // game.
    const PositionSearch found = library_->search(table_.shownPosition(), kHitsListed);
    if (!library_->error().isEmpty())
        setStatus(tr("棋谱库读取出错，请点“更新”重建：%1").arg(library_->error()));
    movesModel_->setRowCount(0);
    for (const NextMoveTotal& total : found.totals)
        movesModel_->appendRow({cell(total.text), number(total.games, Qt::AlignHCenter),
                                number(total.redWins, Qt::AlignHCenter),
                                number(total.draws, Qt::AlignHCenter),
                                number(total.blackWins, Qt::AlignHCenter)});
    // The hits are kept so that openHit() can find them by row; the model's rows follow the same
    // order.
    hits_ = found.firstPage;
    hitsModel_->setRowCount(0);
    for (const PositionHit& hit : hits_) {
        const LibraryGame& g = hit.game;
        hitsModel_->appendRow({cell(g.red), cell(g.black), eventCell(g), cell(g.date),
                               cell(resultWord(g.result)), number(hit.ply), cell(hit.nextText)});
    }
    QString heading = tr("%1 局到达此局面").arg(found.games);
    // The heading says so when fewer games are listed than were found.
    if (int(hits_.size()) < found.games)
        //: %1 is the sentence with the number of games found.
        heading = tr("%1（列出前 %2 局）").arg(heading, QString::number(hits_.size()));
    heading_->setText(heading);
    // Switches to the search tab to show the results.
    tabs_->setCurrentIndex(1);
}

void LibraryWindow::openGame(int row) {
    // Ply 0 opens the game at its start.
    if (const LibraryGame* game = gamesModel_->gameAt(row)) openOnBoard(game->path, game->index, 0);
}

void LibraryWindow::openHit(int row) {
    if (row < 0 || row >= int(hits_.size())) return;
    const PositionHit& hit = hits_[std::size_t(row)];
    // A hit with no file path is ignored.
    if (!hit.game.path.isEmpty()) openOnBoard(hit.game.path, hit.game.index, hit.ply);
}

// The game replays on the board up to the ply, and the main window comes to the front.
void LibraryWindow::openOnBoard(const QString& path, int index, int ply) {
    // When the table cannot open the game, the status says so and the main window stays where it
    // is.
    if (!table_.OpenLibraryGame(path, index, ply)) {
        setStatus(tr("打不开这局棋。文件若已改变，请先更新棋谱库。"));
        return;
    }
    // With no main window, only the game is opened.
    if (mainWindow_) {
        mainWindow_->raise();
        mainWindow_->activateWindow();
    }
}

}  // namespace xq
