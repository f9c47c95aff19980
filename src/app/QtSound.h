#pragma once
// The three sounds, played in the background; the newest cuts off the one still playing.
// Qt Multimedia and the sound system behind it are large and a game may never sound, so the
// player that uses them lives in a module of its own beside the program (xiangqi_sound), loaded
// at the first sound. Without the module, or without an audio device, all stays quiet.

#include <QObject>
#include <QString>
#include <memory>

#include "play/Ports.h"

namespace xq {

class QtSound : public QObject, public SoundPlayer {
    Q_OBJECT
  public:
    // The module is looked for in the program's folder.
    explicit QtSound(QObject* parent = nullptr);
    // The module is looked for in `moduleFolder`.
    explicit QtSound(const QString& moduleFolder, QObject* parent = nullptr);
    ~QtSound() override;

    void Play(const QString& name) override;
    void Beep() override;

    // Whether the sound module has been loaded (at the first sound).
    bool moduleLoaded() const { return player_ != nullptr; }

  private:
    SoundPlayer* player();

    QString moduleFolder_;
    bool tried_ = false;
    std::unique_ptr<SoundPlayer> player_;
};

}  // namespace xq
