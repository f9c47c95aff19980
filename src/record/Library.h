#pragma once
// The library folders: at start-up the record and scene files lying loose in the program's
// folder are sorted into folders named after classic collections, each folder filled once, when
// it is created.

#include <QString>
#include <QStringList>

namespace xq {

struct LibraryFolder {
    QString name;
    QStringList prefixes;  // empty: every file left
    QString pattern;       // "*.xqr" or "*.xqs"
};

// The folders in the order they are handled.
const QList<LibraryFolder>& LibraryFolders();

// The folder and the name joined with one separator; repeated separators fold into one.
QString JoinPath(const QString& folder, const QString& name);
// True when the path names a folder.
bool FolderExists(const QString& path);

// Sorts the loose files of the folder. A library folder that cannot be created, or a file that
// cannot be moved (a read-only program folder), is passed over: the program still starts.
void SortLibrary(const QString& programFolder);

}  // namespace xq
