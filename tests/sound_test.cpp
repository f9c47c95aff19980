// The sound player: Qt Multimedia stays out of the program until the first sound, which loads
// the sound module from the program's folder; without the module the program stays quiet.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/QtSound.h"

namespace xq {
namespace {

// Whether a library whose file name contains `name` is mapped into this process.
bool libraryLoaded(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains(name);
}

#ifdef Q_OS_LINUX
TEST(Sound, TheModuleAndQtMultimediaAreLoadedAtTheFirstSound) {
    // Each test runs in a process of its own under ctest; run together with the others, an
    // earlier sound may have loaded the module already.
    if (libraryLoaded("libxiangqi_sound")) GTEST_SKIP() << "a sound has been played already";
    ASSERT_FALSE(libraryLoaded("libQt6Multimedia")) << "linked into the program";
    QtSound sound;
    EXPECT_FALSE(sound.moduleLoaded());
    EXPECT_FALSE(libraryLoaded("libQt6Multimedia"));
    for (const char* name : {"MOVE", "check", "FACE", "NO SUCH SOUND"}) sound.Play(name);
    EXPECT_TRUE(sound.moduleLoaded());
    EXPECT_TRUE(libraryLoaded("libQt6Multimedia"));
}
#endif

TEST(Sound, WithoutTheModuleTheProgramStaysQuiet) {
    const QTemporaryDir empty;
    QtSound sound(empty.path());
    sound.Play(QStringLiteral("MOVE"));
    sound.Play(QStringLiteral("CHECK"));
    EXPECT_FALSE(sound.moduleLoaded());
}

}  // namespace
}  // namespace xq
