// The window's language: English for English locales only, the player's choice remembered, and
// in English no Chinese left on any window except what stays Chinese in every language.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

#include "app/AboutBox.h"
#include "app/GameChooser.h"
#include "app/GraphView.h"
#include "app/GuessDialog.h"
#include "app/LibraryWindow.h"
#include "app/LogonDialog.h"
#include "app/MainWindow.h"
#include "app/PaletteWindow.h"
#include "app/QtTranslations.h"
#include "app/WaitDialog.h"
#include "support/Recorders.h"

namespace xq {
namespace {

// Tests speak Chinese, the program's own language: whatever a test here installs goes again.
struct LanguageGuard {
    explicit LanguageGuard(Language language) {
        EXPECT_TRUE(InstallTranslations(*QCoreApplication::instance(), language));
    }
    ~LanguageGuard() {
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};

bool hasChinese(const QString& text) {
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return han.match(text).hasMatch();
}

// Every text a user can read on the widget and its children: titles, captions, tips,
// placeholders, headers and rows of lists, items of boxes, tabs and the actions of menus.
QStringList chineseShown(QWidget* root) {
    QStringList found;
    const auto look = [&](const QObject* where, const QString& text) {
        if (hasChinese(text))
            found << QStringLiteral("%1 %2: %3")
                         .arg(QString::fromLatin1(where->metaObject()->className()),
                              where->objectName(), text);
    };
    const auto lookAtAction = [&](QAction* a) {
        look(a, a->text());
        look(a, a->toolTip());
        look(a, a->statusTip());
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        look(w, w->windowTitle());
        look(w, w->toolTip());
        look(w, w->statusTip());
        look(w, w->whatsThis());
        for (QAction* a : w->actions()) lookAtAction(a);
        if (auto* label = qobject_cast<QLabel*>(w)) look(w, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) look(w, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) look(w, group->title());
        if (auto* line = qobject_cast<QLineEdit*>(w)) look(w, line->placeholderText());
        if (auto* box = qobject_cast<QPlainTextEdit*>(w)) look(w, box->placeholderText());
        if (auto* menu = qobject_cast<QMenu*>(w)) look(w, menu->title());
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) look(w, combo->itemText(i));
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) look(w, tabs->tabText(i));
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* m = view->model();
            for (int c = 0; c < m->columnCount(); ++c)
                look(w, m->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    look(w, m->index(r, c).data().toString());
        }
    }
    return found;
}

// The choice and the system's languages, as QLocale::uiLanguages gives them.
TEST(Language, EnglishOnlyForEnglishLocalesOrWhenChosen) {
    struct Case {
        int choice;
        QStringList system;
        Language expected;
    };
    const Case cases[] = {
        {0, {"en-US", "en"}, Language::English},
        {0, {"en-GB"}, Language::English},
        {0, {"EN"}, Language::English},
        {0, {"zh-CN", "zh"}, Language::Chinese},
        {0, {"zh-TW"}, Language::Chinese},
        {0, {"de-DE", "en-US"}, Language::Chinese},  // the first preference decides
        {0, {"C"}, Language::Chinese},
        {0, {}, Language::Chinese},
        {0, QLocale::c().uiLanguages(), Language::Chinese},
        {0, QLocale(QStringLiteral("C.UTF-8")).uiLanguages(), Language::Chinese},
        {0, QLocale(QStringLiteral("POSIX")).uiLanguages(), Language::Chinese},
        {0, QLocale(QStringLiteral("en_US.UTF-8")).uiLanguages(), Language::English},
        {1, {"en-US"}, Language::Chinese},
        {2, {"zh-CN"}, Language::English},
        {2, {"C"}, Language::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChosenLanguage(c.choice, c.system), c.expected)
            << c.choice << " " << c.system.join(',').toStdString();
}

// The choice under 选项 is kept in the settings, shown checked and told to take effect at the
// next start; the next start reads it back.
TEST(Language, TheChoiceIsRememberedForTheNextStart) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    auto store = [&] { return Settings(std::make_unique<QSettings>(file, QSettings::IniFormat)); };
    {
        Settings settings = store();
        test::ScriptedPrompter prompter;
        test::RecordingSound sound;
        Table table({&prompter, &sound, nullptr, &settings}, {});
        table.Logon(QStringLiteral("P"), false, QStringLiteral("6112"));
        EXPECT_TRUE(table.command(Cmd::mnuLanguageAuto).checked);
        table.Run(Cmd::mnuLanguageEnglish);
        EXPECT_TRUE(table.command(Cmd::mnuLanguageEnglish).checked);
        EXPECT_FALSE(table.command(Cmd::mnuLanguageAuto).checked);
        ASSERT_EQ(prompter.informations.size(), 1);
        EXPECT_EQ(prompter.informations[0], "界面语言将在程序下次启动时改变。");
        table.Run(Cmd::mnuLanguageEnglish);  // the same choice again says nothing
        EXPECT_EQ(prompter.informations.size(), 1);
    }
    Settings again = store();
    EXPECT_EQ(again.language(), 2);
    EXPECT_EQ(ChosenLanguage(again.language(), {"zh-CN"}), Language::English);
    test::ScriptedPrompter prompter;
    test::RecordingSound sound;
    Table table({&prompter, &sound, nullptr, &again}, {});
    EXPECT_TRUE(table.command(Cmd::mnuLanguageEnglish).checked);
}

// In English the table's own texts (the title, the status lines, its messages) are English,
// while the result words the records keep stay Chinese.
TEST(Language, TheTableSpeaksEnglishWhenEnglishIsInstalled) {
    LanguageGuard english(Language::English);
    test::Fixture f;
    f.logonLocal();
    EXPECT_EQ(f.table.view().Caption, "Quillmoor Xiangqi");
    EXPECT_EQ(f.table.view().Status[1], "Play at this computer");
    EXPECT_EQ(f.table.view().MsgCaption, "Opponent's messages:");
    f.move(26, 4, 7);  // 炮二平五: black to move, so no full move yet
    f.table.Run(Cmd::mnuSaveScene);
    ASSERT_EQ(f.prompter.informations.size(), 1);
    EXPECT_EQ(f.prompter.informations[0], "Finish a full move before saving the position!");
    EXPECT_EQ(ResultWord(Result::RedWins), "红方胜");
    EXPECT_EQ(RefereeAnnouncement(Result::RedMates), "Black is checkmated. Red wins!");
}

// Every window and dialog in English: nothing Chinese is left but the name of the language
// Chinese itself, which every language shows in Chinese.
TEST(Language, NoChineseIsLeftOnAnyWindowInEnglish) {
    LanguageGuard english(Language::English);
    QStandardPaths::setTestModeEnabled(true);
    test::Fixture f;
    f.logonLocal();
    MainWindow window(f.table);
    window.show();

    QTemporaryDir dir;
    LibraryWindow library(f.table, &window);
    QSignalSpy ended(&library, &LibraryWindow::updateEnded);
    library.setCollection({dir.path()}, dir.filePath(QStringLiteral("library.sqlite")));
    ASSERT_TRUE(test::waitFor([&] { return ended.count() == 1; }, 20000));

    LogonDialog logon(QStringLiteral("P"), true);
    WaitDialog wait;
    GuessDialog guess(0);
    PaletteWindow palette(f.table, &window);
    AboutBox about;
    GameChooser chooser(&window, QStringLiteral("Choose a Game"),
                        {QStringLiteral("1. Red vs Black  1-0")});
    GraphView graph(f.table);

    QStringList left;
    for (QWidget* w : std::initializer_list<QWidget*>{&window, &library, &logon, &wait, &guess,
                                                      &palette, &about, &chooser, &graph})
        left << chineseShown(w);
    left.removeIf([](const QString& line) { return line.endsWith(QStringLiteral(": 中文")); });
    EXPECT_TRUE(left.isEmpty()) << left.join('\n').toStdString();

    // The walk does see Chinese where it is: the same windows in Chinese are full of it.
    InstallTranslations(*QCoreApplication::instance(), Language::Chinese);
    MainWindow chinese(f.table);
    EXPECT_GT(chineseShown(&chinese).size(), 50);
}

}  // namespace
}  // namespace xq
