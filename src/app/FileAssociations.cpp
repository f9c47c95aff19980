#include "app/FileAssociations.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include "app/Art.h"

namespace xq {

namespace {

// Writes the text unless the file holds it already; true when the file was written. The program
// registers itself at every exit, so an unchanged registration costs one read per file.
bool writeText(const QString& path, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (QFile old(path); old.open(QIODevice::ReadOnly) && old.readAll() == bytes) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

// Runs a desktop database tool when it is installed, without waiting for it.
void refresh(const QString& tool, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty()) QProcess::startDetached(program, {folder});
}

#ifdef Q_OS_WIN
void registerWindows(const QString& programPath) {
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"),
                      QSettings::NativeFormat);
    const QString program = QDir::toNativeSeparators(programPath);
    const QString command = QLatin1Char('"') + program + QStringLiteral("\" /open \"%1\"");
    struct Type {
        const char* extension;
        const char* name;
        const char* description;
    };
    for (const Type& t : {Type{".xqr", "XqrFile", "Chinese Chess Record"},
                          Type{".xqs", "XqsFile", "Chinese Chess Scene"}}) {
        const QString name = QString::fromLatin1(t.name);
        classes.setValue(QString::fromLatin1(t.extension) + QStringLiteral("/."), name);
        classes.setValue(name + QStringLiteral("/."), QString::fromLatin1(t.description));
        classes.setValue(name + QStringLiteral("/DefaultIcon/."), program);
        classes.setValue(name + QStringLiteral("/Shell/Open/Command/."), command);
    }
}
#endif

}  // namespace

QString DataHome() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    return xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : xdg;
}

// Three layers, innermost first: a literal % is %%, as the field codes take it; inside double
// quotes ", `, $ and \ take a backslash; then the whole value is a desktop string, whose own
// escapes double every backslash and write line ends as \n, \t, \r.
QString DesktopExecLine(const QString& programPath) {
    QString quoted;
    for (QChar c : programPath) {
        if (c == u'%') {
            quoted += QStringLiteral("%%");
            continue;
        }
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += QLatin1Char('\\');
        quoted += c;
    }
    const QString exec = QLatin1Char('"') + quoted + QStringLiteral("\" /open %f");
    QString value;
    for (QChar c : exec) {
        switch (c.unicode()) {
            case u'\\': value += QStringLiteral("\\\\"); break;
            case u'\n': value += QStringLiteral("\\n"); break;
            case u'\t': value += QStringLiteral("\\t"); break;
            case u'\r': value += QStringLiteral("\\r"); break;
            default: value += c;
        }
    }
    return value;
}

void RegisterFileTypes(const QString& programPath, const QString& dataHome) {
#ifdef Q_OS_WIN
    Q_UNUSED(dataHome);
    registerWindows(programPath);
#else
    const QString id = QString::fromLatin1(kDesktopId);
    const QString record = QString::fromLatin1(kRecordMimeType);
    const QString scene = QString::fromLatin1(kSceneMimeType);
    const bool typesChanged = writeText(
        dataHome + QStringLiteral("/mime/packages/") + id + QStringLiteral(".xml"),
        // Every language's comment is in the file: it stays Chinese where it is Chinese.
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"%1\">\n"
            "    <comment>Chinese Chess Record</comment>\n"
            "    <comment xml:lang=\"zh_CN\">中国象棋对局记录</comment>\n"
            "    <comment xml:lang=\"zh_TW\">中國象棋對局記錄</comment>\n"
            "    <sub-class-of type=\"text/plain\"/>\n"
            "    <glob pattern=\"*.xqr\"/>\n"
            "    <icon name=\"%3\"/>\n"
            "  </mime-type>\n"
            "  <mime-type type=\"%2\">\n"
            "    <comment>Chinese Chess Scene</comment>\n"
            "    <comment xml:lang=\"zh_CN\">中国象棋盘面</comment>\n"
            "    <comment xml:lang=\"zh_TW\">中國象棋盤面</comment>\n"
            "    <sub-class-of type=\"text/plain\"/>\n"
            "    <glob pattern=\"*.xqs\"/>\n"
            "    <icon name=\"%3\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n")
            .arg(record, scene, id));
    // The entry names the program in every language: the Chinese names stay Chinese.
    const bool entryChanged =
        writeText(dataHome + QStringLiteral("/applications/") + id + QStringLiteral(".desktop"),
                  QStringLiteral("[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=Quillmoor Chinese Chess\n"
                                 "Name[zh_CN]=Quillmoor中国象棋软件\n"
                                 "Name[zh_TW]=Quillmoor中國象棋軟件\n"
                                 "GenericName=Chinese Chess\n"
                                 "GenericName[zh_CN]=中国象棋\n"
                                 "GenericName[zh_TW]=中國象棋\n"
                                 "Comment=Chinese chess: play, records and scenes\n"
                                 "Comment[zh_CN]=中国象棋：对弈、棋谱和盘面\n"
                                 "Comment[zh_TW]=中國象棋：對弈、棋譜和盤面\n"
                                 "Keywords=xiangqi;Chinese chess;chess;board game;PGN;\n"
                                 "Keywords[zh_CN]=象棋;中国象棋;棋谱;残局;\n"
                                 "Keywords[zh_TW]=象棋;中國象棋;棋譜;殘局;\n"
                                 "Exec=%1\n"
                                 "Icon=%2\n"
                                 "MimeType=%3;%4;\n"
                                 "Terminal=false\n"
                                 "Categories=Game;BoardGame;\n"
                                 "StartupWMClass=%5\n")
                      .arg(DesktopExecLine(programPath), id, record, scene,
                           QString::fromLatin1(kWindowClass)));
    // The pictures follow the drawing, which the scalable icon's text stands for: they are drawn
    // again when it changed or one of them is missing.
    const bool iconChanged = writeText(
        dataHome + QStringLiteral("/icons/hicolor/scalable/apps/") + id + QStringLiteral(".svg"),
        art::programIconSvg());
    for (int size : {48, 64, 128, 256}) {
        const QString iconPath = dataHome + QStringLiteral("/icons/hicolor/%1x%1/apps/").arg(size) +
                                 id + QStringLiteral(".png");
        if (!iconChanged && QFileInfo::exists(iconPath)) continue;
        QDir().mkpath(QFileInfo(iconPath).absolutePath());
        art::programIcon().pixmap(size, size).save(iconPath, "PNG");
    }
    if (typesChanged)
        refresh(QStringLiteral("update-mime-database"), dataHome + QStringLiteral("/mime"));
    if (entryChanged)
        refresh(QStringLiteral("update-desktop-database"),
                dataHome + QStringLiteral("/applications"));
#endif
}

}  // namespace xq
