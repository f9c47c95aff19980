#pragma once
// The language the window speaks. Chinese is the program's own; English is chosen for English
// locales (C and POSIX stay Chinese) or by the player under 选项. Qt's own words (the buttons of
// message boxes, the file dialog, the context menus of text boxes) follow, from the
// translations Qt ships.

#include <QStringList>

class QCoreApplication;

namespace xq {

class Settings;

enum class Language { Chinese, English };

// The language for the player's choice (0 the system's, 1 Chinese, 2 English) and the system's
// languages in order of preference, as QLocale::uiLanguages gives them.
Language ChosenLanguage(int choice, const QStringList& uiLanguages);

// Installs the program's and Qt's translations for the language on the application, in place
// of those installed before; false when a translation the language needs is missing.
bool InstallTranslations(QCoreApplication& app, Language language);

// The language of the player's choice kept in the settings, installed.
Language InstallChosenTranslations(QCoreApplication& app, const Settings& settings);

}  // namespace xq
