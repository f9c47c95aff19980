#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "play/Settings.h"

namespace xq {

namespace {
// The translators installed last, so that another language replaces them.
QPointer<QTranslator> programTranslator;
QPointer<QTranslator> qtTranslator;

void drop(QPointer<QTranslator>& translator) {
    if (!translator) return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// A translator loaded for the locale from the file of the name, installed; null when no file
// can be loaded.
QTranslator* install(QCoreApplication& app, const QLocale& locale, const QString& name,
                     const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, name, QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
}  // namespace

Language ChosenLanguage(int choice, const QStringList& uiLanguages) {
    if (choice == 1) return Language::Chinese;
    if (choice == 2) return Language::English;
    const QString first = uiLanguages.value(0);
    return first.startsWith(QLatin1String("en"), Qt::CaseInsensitive) ? Language::English
                                                                      : Language::Chinese;
}

bool InstallTranslations(QCoreApplication& app, Language language) {
    drop(programTranslator);
    drop(qtTranslator);
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == Language::Chinese) {
        // The program's texts are Chinese already; Qt's own need their translation, in the
        // system's script where the system speaks Chinese.
        const QLocale chinese = QLocale::system().language() == QLocale::Chinese
                                    ? QLocale::system()
                                    : QLocale(QLocale::Chinese, QLocale::China);
        qtTranslator = install(app, chinese, QStringLiteral("qtbase"), qtFolder);
        return qtTranslator != nullptr;
    }
    // Qt's own words are English without a translation.
    programTranslator = install(app, QLocale(QLocale::English), QStringLiteral("xiangqi"),
                                QStringLiteral(":/i18n"));
    return programTranslator != nullptr;
}

Language InstallChosenTranslations(QCoreApplication& app, const Settings& settings) {
    const Language language = ChosenLanguage(settings.language(), QLocale::system().uiLanguages());
    InstallTranslations(app, language);
    return language;
}

}  // namespace xq
