#pragma once
// The three sounds through Qt Multimedia, played in the background; the newest cuts off the
// one still playing. Without an audio device Qt reports an error to nobody and all stays quiet.

#include <QObject>
#include <map>

#include "play/Ports.h"

class QSoundEffect;

namespace xq {

class QtSound : public QObject, public SoundPlayer {
    Q_OBJECT
  public:
    explicit QtSound(QObject* parent = nullptr);

    void Play(const QString& name) override;
    void Beep() override;

  private:
    QSoundEffect* effect(const QString& name);

    std::map<QString, QSoundEffect*> effects_;
};

}  // namespace xq
