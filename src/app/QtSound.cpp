/*
 * Plays the program's sounds through a player made by a separately loaded module, loaded at the
 * first Play; Beep always uses Qt's own beep and needs no module.
 */
#include "app/QtSound.h"

#include <QApplication>
#include <QLibrary>

#include "app/sound/SoundModule.h"

namespace xq {

QtSound::QtSound(QObject* parent) : QtSound(QCoreApplication::applicationDirPath(), parent) {}

QtSound::QtSound(const QString& moduleFolder, QObject* parent)
    : QObject(parent), moduleFolder_(moduleFolder) {}

QtSound::~QtSound() = default;

SoundPlayer* QtSound::player() {
    if (tried_) return player_.get();
    // Set before loading, so a missing module or entry point is tried only once and later sounds
    // get null at once.
    tried_ = true;
    // The library stays loaded for the rest of the run, after the player too.
    QLibrary module(moduleFolder_ + u'/' + QLatin1String(kSoundModuleName));
    if (const auto create =
            reinterpret_cast<CreateSoundPlayer>(module.resolve(kCreateSoundPlayerSymbol)))
        player_.reset(create());
    return player_.get();
}

void QtSound::Play(const QString& name) {
    if (SoundPlayer* p = player()) p->Play(name);
}

void QtSound::Beep() {
    QApplication::beep();
}

}  // namespace xq
