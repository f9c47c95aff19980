#pragma once
// The choices the player makes that outlive a run (the referee, and what later options add),
// kept in a QSettings store. Without a store the choices live for the run only, as in tests.

#include <QSettings>
#include <QVariant>
#include <map>
#include <memory>

namespace xq {

class Settings {
  public:
    // No store: the defaults, remembered in memory only.
    Settings() = default;
    explicit Settings(std::unique_ptr<QSettings> store) : store_(std::move(store)) {}
    // The user's own store of this program (QSettings of the application's name).
    static std::unique_ptr<Settings> UserStore();

    // Moves that leave one's own king attacked are refused, and mate and stalemate end a game.
    bool referee() const { return value(QStringLiteral("play/referee"), true).toBool(); }
    void setReferee(bool on) { setValue(QStringLiteral("play/referee"), on); }

    QVariant value(const QString& key, const QVariant& fallback) const;
    void setValue(const QString& key, const QVariant& value);

  private:
    std::unique_ptr<QSettings> store_;
    std::map<QString, QVariant> memory_;
};

}  // namespace xq
