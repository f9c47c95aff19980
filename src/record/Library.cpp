/*
 * Moves loose record and scene files from the program folder into the library folders. SortLibrary
 * walks LibraryFolders in order and handles only folders it creates on this run. For each one it
 * lists the matching files still in the program folder and renames into it those whose names begin
 * with one of its prefixes. Files moved by an earlier folder are no longer seen by later ones, so
 * a folder with no prefixes takes whatever matching files remain.
 */
#include "record/Library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "record/RecordFile.h"

namespace xq {

namespace {

QStringList listing(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// A name begins with a prefix when it does so regardless of the case of Latin letters.
bool beginsWith(const QString& name, const QStringList& prefixes) {
    for (const QString& prefix : prefixes)
        if (name.startsWith(prefix, Qt::CaseInsensitive)) return true;
    // An empty prefix list accepts every name; a non-empty list that matched nothing gives false.
    return prefixes.isEmpty();
}

bool createFolder(const QString& path) {
    // mkdir's success is checked again with isDir, so the caller only goes on when a folder is
    // really there.
    return QDir().mkdir(path) && FolderExists(path);
}

}  // namespace

const QList<LibraryFolder>& LibraryFolders() {
    static const QList<LibraryFolder> folders = {
        {QStringLiteral("梅花谱之屏风马"), {QStringLiteral("pfm")}, QStringLiteral("*.xqr")},
        {QStringLiteral("残局"), {QStringLiteral("Phase")}, QStringLiteral("*.xqr")},
        {QStringLiteral("四大名局"),
         {QStringLiteral("尺蚓降龙"), QStringLiteral("七星聚会"), QStringLiteral("千里独行"),
          QStringLiteral("野马操田")},
         QStringLiteral("*.xqr")},
        {QStringLiteral("自出洞来无敌手"),
         {QStringLiteral("zi"), QStringLiteral("chu"), QStringLiteral("dong"),
          QStringLiteral("lai"), QStringLiteral("wu"), QStringLiteral("di"),
          QStringLiteral("shou")},
         QStringLiteral("*.xqr")},
        {QStringLiteral("胜和基本定式"), {}, QStringLiteral("*.xqr")},
        {QStringLiteral("局面"), {}, QStringLiteral("*.xqs")},
    };
    return folders;
}

QString JoinPath(const QString& folder, const QString& name) {
    const QChar separator = QDir::separator();
    QString joined = folder;
    // Example: "x/" and "/y" gain nothing here, and the doubled "//" is folded away below.
    if (!folder.endsWith(separator) && !name.startsWith(separator)) joined += separator;
    return CollapseRepeats(joined + name, QString(separator));
}

bool FolderExists(const QString& path) {
    return QFileInfo(path).isDir();
}

void SortLibrary(const QString& programFolder) {
    for (const LibraryFolder& folder : LibraryFolders()) {
        const QString target = JoinPath(programFolder, folder.name);
        if (FolderExists(target) || !createFolder(target)) continue;
        // Each folder sees the files still loose when it is made.
        for (const QString& file : listing(programFolder, folder.pattern)) {
            if (!beginsWith(file, folder.prefixes)) continue;
            // A failed rename is ignored and leaves the file where it was.
            QFile::rename(JoinPath(programFolder, file), JoinPath(target, file));
        }
    }
}

}  // namespace xq
