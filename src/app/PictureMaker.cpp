// Draws the pictures a start at a pixel ratio of 1 shows, with the program's own window and
// drawing code, and writes them as one file, which the build puts into the program (see
// BuiltInPictures.h).
//   xiangqi_picture_maker OUTPUT
//
// The window is shown on Qt's offscreen screen, whose pixel ratio is 1, with settings and a
// cache of its own: its frames draw the board, the pieces, the board's words, the cursor, the
// replay icons and the side panel's faces and captions, pressed ones too, as a start would. Every
// piece set, both cursors and every size of the icon are drawn as well, so that a later choice
// need not draw them either.

#include <QApplication>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "app/Art.h"
#include "app/BuiltInPictures.h"
#include "app/FileAssociations.h"
#include "app/MainWindow.h"
#include "play/Settings.h"
#include "play/Table.h"

namespace {

// Whether a picture's name is of a whole pixel ratio, 1 or 2, the ratios a start asks for.
bool ofAStart(const QString& name) {
    return name.endsWith(QStringLiteral("@1.0000")) || name.endsWith(QStringLiteral("@2.0000"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xiangqi_picture_maker OUTPUT\n");
        return 2;
    }
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    // The program's settings and pictures of the user's own are neither read nor written: the
    // settings are a file of the maker's, and so is the cache. The fonts are the user's, as the
    // program will find them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(xq::kWindowClass));

    xq::Settings settings(std::make_unique<QSettings>(home.filePath(QStringLiteral("settings.ini")),
                                                      QSettings::IniFormat));
    {
        xq::Table table({nullptr, nullptr, nullptr, &settings}, {});
        table.Logon(QStringLiteral("P"), false, QStringLiteral("6112"));
        xq::MainWindow window(table);
        window.show();
        const auto frame = [&window] {
            QCoreApplication::sendPostedEvents();
            window.grab();
        };
        frame();
        for (int i = 0; i < xq::kSideButtonCount; ++i) {
            table.ButtonDown(i);
            frame();
            table.ButtonUp(i);
        }
        table.TurnBoard();
        frame();
    }
    for (int style = 0; style < 4; ++style)
        for (int index = 0; index < 14; ++index) xq::art::piece(style, index, 1.0);
    for (bool red : {true, false}) xq::art::turnCursor(red, 1.0);
    for (int which = 0; which < 5; ++which) xq::art::replayIcon(which);
    xq::art::completeProgramIcon();

    std::vector<std::pair<QString, QImage>> pictures;
    for (auto& [name, picture] : xq::art::keptPictures())
        if (ofAStart(name)) pictures.emplace_back(name, picture);
    QSaveFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(xq::art::packBuiltInPictures(pictures));
    if (!file.commit()) return 1;
    std::printf("%zu pictures built in\n", pictures.size());
    return 0;
}
