#pragma once
// The games of a PGN file to choose one from: a list with a filter box above it. The chosen
// row's index in the list given, or -1, arrives through `chosen` when the dialog closes.

#include <QDialog>
#include <QStringList>
#include <functional>

class QLineEdit;
class QListWidget;

namespace xq {

class GameChooser : public QDialog {
  public:
    GameChooser(QWidget* parent, const QString& title, const QStringList& games);
    // The index of the row selected, or -1.
    int choice() const;
    QListWidget* list() const { return list_; }
    QLineEdit* filter() const { return filter_; }

  private:
    void applyFilter(const QString& text);

    QLineEdit* filter_;
    QListWidget* list_;
};

}  // namespace xq
