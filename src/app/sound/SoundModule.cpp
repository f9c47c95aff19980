// The sound module: the program's three sounds (embedded in the program, under :/sounds) through
// Qt Multimedia, loaded by QtSound at the first sound so that the program starts without Qt
// Multimedia and the sound system behind it.

#include "app/sound/SoundModule.h"

#include <QFile>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>
#include <map>
#include <type_traits>

namespace xq {
namespace {

class EffectPlayer final : public SoundPlayer {
  public:
    ~EffectPlayer() override {
        for (auto& [name, effect] : effects_) delete effect;
    }

    void Play(const QString& name) override {
        QSoundEffect* wanted = effect(name);
        if (!wanted) return;
        for (const auto& [other, e] : effects_)
            if (e && e->isPlaying()) e->stop();
        wanted->play();
    }

    void Beep() override {}

  private:
    QSoundEffect* effect(const QString& name) {
        if (const auto it = effects_.find(name); it != effects_.end()) return it->second;
        const QString path = QStringLiteral(":/sounds/%1.wav").arg(name.toLower());
        QSoundEffect* e = nullptr;
        if (QFile::exists(path)) {  // an unknown or missing sound simply stays silent
            e = new QSoundEffect;
            e->setSource(QUrl(QStringLiteral("qrc") + path));
        }
        effects_[name] = e;
        return e;
    }

    std::map<QString, QSoundEffect*> effects_;
};

}  // namespace
}  // namespace xq

extern "C" Q_DECL_EXPORT xq::SoundPlayer* xqCreateSoundPlayer() {
    static_assert(std::is_same_v<decltype(&xqCreateSoundPlayer), xq::CreateSoundPlayer>);
    return new xq::EffectPlayer;
}
