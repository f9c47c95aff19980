#include "play/Settings.h"

#include <QCoreApplication>

namespace xq {

std::unique_ptr<Settings> Settings::UserStore() {
    return std::make_unique<Settings>(std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, QCoreApplication::applicationName(),
        QCoreApplication::applicationName()));
}

QVariant Settings::value(const QString& key, const QVariant& fallback) const {
    if (store_) return store_->value(key, fallback);
    const auto it = memory_.find(key);
    return it == memory_.end() ? fallback : it->second;
}

void Settings::setValue(const QString& key, const QVariant& value) {
    if (!store_) {
        memory_[key] = value;
        return;
    }
    // Writing the file costs more than the whole start of the window: what is kept already is
    // not written again. The file gives back text, so the kept value is compared as the new one's
    // type.
    if (QVariant kept = store_->value(key);
        kept.isValid() && kept.convert(value.metaType()) && kept == value)
        return;
    store_->setValue(key, value);
    store_->sync();  // a crash later in the run keeps the choice
}

void Settings::addRecentFile(const QString& path) {
    QStringList files = recentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFiles) files.removeLast();
    setValue(QStringLiteral("files/recent"), files);
}

void Settings::removeRecentFile(const QString& path) {
    QStringList files = recentFiles();
    files.removeAll(path);
    setValue(QStringLiteral("files/recent"), files);
}

}  // namespace xq
