#pragma once
// Qt's own words (the buttons of message boxes, the file dialog, the context menus of text
// boxes) in the program's language, Chinese, from the translations Qt ships.

class QCoreApplication;

namespace xq {

// Installs Qt's Chinese translation on the application; false when it is not installed.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace xq
