#include "app/QtSound.h"

#include <QApplication>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace xq {

QtSound::QtSound(QObject* parent) : QObject(parent) {}

QSoundEffect* QtSound::effect(const QString& name) {
    if (const auto it = effects_.find(name); it != effects_.end()) return it->second;
    const QString path = QStringLiteral(":/sounds/%1.wav").arg(name.toLower());
    QSoundEffect* e = nullptr;
    if (QFile::exists(path)) {  // an unknown or missing sound simply stays silent
        e = new QSoundEffect(this);
        e->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    effects_[name] = e;
    return e;
}

void QtSound::Play(const QString& name) {
    QSoundEffect* wanted = effect(name);
    if (!wanted) return;
    for (const auto& [other, e] : effects_)
        if (e && e->isPlaying()) e->stop();
    wanted->play();
}

void QtSound::Beep() {
    QApplication::beep();
}

}  // namespace xq
