/*
 * Builds the program's fixed-size About dialog: icon, bold title, version and a wrapped
 * description in one column, with OK and System Info buttons beside them. OK accepts the dialog.
 * System Info looks for the machine's information tool and starts it as a separate process. When
 * no tool is found or it will not start, a message box says so.
 */
#include "app/AboutBox.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

#include "app/Art.h"
#include "play/GameState.h"

namespace xq {

namespace {

// The system's information tool, where the machine has one.
QString systemInfoTool() {
#ifdef Q_OS_WIN
    // On Windows the tool's path is read from one registry value first. Only when that is empty is
    // a folder read from a second key, and the program in it is returned just when the file
    // exists.
    const QSettings tools(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools"),
                          QSettings::NativeFormat);
    const QString path = tools.value(QStringLiteral("MSINFO/PATH")).toString();
    if (!path.isEmpty()) return path;
    const QSettings location(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location"),
        QSettings::NativeFormat);
    const QString folder = location.value(QStringLiteral("MSINFO")).toString();
    const QString program = folder + QStringLiteral("\\MSINFO32.EXE");
    return !folder.isEmpty() && QFileInfo::exists(program) ? program : QString();
#else
    // Elsewhere the first of these programs found on the search path wins, in this order; when
    // none is found the empty string tells the caller there is no tool.
    for (const char* tool : {"hardinfo", "kinfocenter", "gnome-system-monitor"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (!program.isEmpty()) return program;
    }
    return {};
#endif
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("关于"));
    setWindowIcon(art::programIcon());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    // Drawn at the dialog's device pixel ratio so the 32 by 32 icon stays sharp on dense screens.
    icon->setPixmap(art::programIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    auto* title = new QLabel(AppTitle(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setPointSize(12);
    bold.setBold(true);
    title->setFont(bold);
    auto* version = new QLabel(tr("Version %1").arg(QStringLiteral("4.2.0")), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* description = new QLabel(tr("中国象棋对弈软件，具有网络实战、打谱、记录等功能。"), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* info = new QPushButton(tr("&System Info..."), this);
    info->setObjectName(QStringLiteral("cmdSysInfo"));
    // Not auto-default, so Enter still presses OK while this button has focus.
    info->setAutoDefault(false);
    connect(info, &QPushButton::clicked, this, &AboutBox::showSystemInfo);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(description, 2, 1);
    layout->addWidget(ok, 0, 2);
    layout->addWidget(info, 1, 2);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::showSystemInfo() {
    const QString tool = systemInfoTool();
    // An empty path stops here, so startDetached is never asked to run an empty program.
    if (tool.isEmpty() || !QProcess::startDetached(tool, {})) {
        auto* box = new QMessageBox(QMessageBox::NoIcon, windowTitle(),
                                    tr("System Information Is Unavailable At This Time"),
                                    QMessageBox::Ok, this);
        // open() does not block, and the box deletes itself when closed, so this method returns at
        // once and each failed click leaves nothing behind.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
}

}  // namespace xq
