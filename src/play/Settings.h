#pragma once
// The choices the player makes that outlive a run (the referee, and what later options add),
// kept in a QSettings store. Without a store the choices live for the run only, as in tests.

#include <QSettings>
#include <QStringList>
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

    // The engine program the player chose, with its arguments; empty: look for Fairy-Stockfish.
    QString engineProgram() const { return value(QStringLiteral("engine/program"), {}).toString(); }
    void setEngineProgram(const QString& path) { setValue(QStringLiteral("engine/program"), path); }
    QStringList engineArguments() const {
        return value(QStringLiteral("engine/arguments"), {}).toStringList();
    }
    void setEngineArguments(const QStringList& args) {
        setValue(QStringLiteral("engine/arguments"), args);
    }
    // How the engine numbers ranks: 0 found from the handshake, 1 from 1 to 10, 2 from 0 to 9.
    int engineRanks() const { return value(QStringLiteral("engine/ranks"), 0).toInt(); }
    void setEngineRanks(int ranks) { setValue(QStringLiteral("engine/ranks"), ranks); }
    // The notation of PGN moves written: 0 Chinese, 1 ICCS, 2 WXF.
    int pgnNotation() const { return value(QStringLiteral("pgn/notation"), 0).toInt(); }
    void setPgnNotation(int notation) { setValue(QStringLiteral("pgn/notation"), notation); }
    // The window's language: 0 the system's, 1 Chinese, 2 English.
    int language() const { return value(QStringLiteral("view/language"), 0).toInt(); }
    void setLanguage(int language) { setValue(QStringLiteral("view/language"), language); }
    // The computer's level, 0 (入门) to 3 (大师).
    int computerLevel() const { return value(QStringLiteral("computer/level"), 0).toInt(); }
    void setComputerLevel(int level) { setValue(QStringLiteral("computer/level"), level); }

    // Sound effects, and the piece set (0..3; 1, 碧玉小棋子, at first).
    bool soundOn() const { return value(QStringLiteral("view/sound"), true).toBool(); }
    void setSoundOn(bool on) { setValue(QStringLiteral("view/sound"), on); }
    int pieceStyle() const { return value(QStringLiteral("view/pieces"), 1).toInt(); }
    void setPieceStyle(int style) { setValue(QStringLiteral("view/pieces"), style); }
    // The window's place and size, as the window saves them.
    QByteArray windowGeometry() const {
        return value(QStringLiteral("view/geometry"), {}).toByteArray();
    }
    void setWindowGeometry(const QByteArray& geometry) {
        setValue(QStringLiteral("view/geometry"), geometry);
    }
    // The folder a file dialog for files of this ending ("xqr", "xqs", "pgn") last went to.
    QString lastFolder(const QString& ending) const {
        return value(QStringLiteral("folders/") + ending, {}).toString();
    }
    void setLastFolder(const QString& ending, const QString& folder) {
        setValue(QStringLiteral("folders/") + ending, folder);
    }
    // 最近打开: the files opened or saved last, the newest first.
    static constexpr int kRecentFiles = 8;
    QStringList recentFiles() const {
        return value(QStringLiteral("files/recent"), {}).toStringList();
    }
    // Puts the file first, once, and keeps the newest kRecentFiles.
    void addRecentFile(const QString& path);
    void removeRecentFile(const QString& path);

    QVariant value(const QString& key, const QVariant& fallback) const;
    void setValue(const QString& key, const QVariant& value);

  private:
    std::unique_ptr<QSettings> store_;
    std::map<QString, QVariant> memory_;
};

}  // namespace xq
