/*
 * A dialog for picking one game out of a list, with a line edit above it that narrows the list as
 * it is typed. Filtering only hides rows, so each row keeps the index it had in `games`, which is
 * also stored on the item under Qt::UserRole. choice() reads that index back from the current
 * item, or gives -1 when there is no current item or it is hidden. Pressing Ok, or activating a
 * row by double-click or Enter, accepts the dialog.
 */
#include "app/GameChooser.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace xq {

GameChooser::GameChooser(QWidget* parent, const QString& title, const QStringList& games)
    : QDialog(parent), filter_(new QLineEdit(this)), list_(new QListWidget(this)) {
    setWindowTitle(title);
    setObjectName(QStringLiteral("dlgChooseGame"));
    filter_->setObjectName(QStringLiteral("txtGameFilter"));
    filter_->setPlaceholderText(
        QCoreApplication::translate("xq::GameChooser", "按棋手、赛事或日期筛选"));
    filter_->setClearButtonEnabled(true);
    list_->setObjectName(QStringLiteral("lstGames"));
    // With uniform item sizes the list does not measure every row separately.
    list_->setUniformItemSizes(true);  // thousands of rows stay quick
    list_->addItems(games);
    // The row's index in `games` is kept on the item, and choice() returns it.
    for (int row = 0; row < list_->count(); ++row) list_->item(row)->setData(Qt::UserRole, row);
    // When the list is empty there is no row 0, so no item becomes current and choice() returns
    // -1.
    list_->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("xq::GameChooser", "打开"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("xq::GameChooser", "取消"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QCoreApplication::translate("xq::GameChooser", "这个文件有 %1 局棋，选择要打开的一局：")
            .arg(games.size()),
        this));
    layout->addWidget(filter_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(560, 420);

    // The filter runs on every change of the text, with no delay.
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& t) { applyFilter(t); });
    // An activated row has just become the current item, so accepting here makes choice() return
    // that row.
    connect(list_, &QListWidget::itemActivated, this, [this] { accept(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    filter_->setFocus();
}

int GameChooser::choice() const {
    const QListWidgetItem* item = list_->currentItem();
    // A current row that the filter has hidden counts as no choice.
    if (!item || item->isHidden()) return -1;
    return item->data(Qt::UserRole).toInt();
}

void GameChooser::applyFilter(const QString& text) {
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        // An empty text shows every row. Otherwise the match is a case-insensitive substring test
        // on the row's text.
        const bool shown = text.isEmpty() || item->text().contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first) first = item;
    }
    // A current row that is still shown stays selected. Otherwise the first shown row becomes
    // current; if nothing matches, `first` is null and the list has no current item.
    if (!list_->currentItem() || list_->currentItem()->isHidden()) list_->setCurrentItem(first);
}

}  // namespace xq
