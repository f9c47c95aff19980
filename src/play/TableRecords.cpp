// Saving the game as a record file (ours or PGN) and loading one for replay.

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <memory>

#include "play/Exchange.h"
#include "play/Table.h"
#include "record/Notation.h"
#include "record/RecordFile.h"

namespace xq {

namespace {
const char* const kRecordFilter =
    QT_TRANSLATE_NOOP("xq::Table", "Chinese Chess Record(*.xqr)|*.xqr");
const char* const kPgnFilter = QT_TRANSLATE_NOOP("xq::Table", "PGN 棋谱(*.pgn)|*.pgn");
const char* const kReplayStatus = QT_TRANSLATE_NOOP("xq::Table", "对局记录回放!");
// PGN collections run to tens of thousands of games.
constexpr qint64 kMaxPgnBytes = 256 * 1024 * 1024;

bool isPgnPath(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("pgn"), Qt::CaseInsensitive) == 0;
}

// A line of the game chooser: "12. 红方 vs 黑方  赛事  日期  1-0".
QString gameLine(const PgnGame& game, int index) {
    const QString red = KnownTagValue(game.tag(u"Red")), black = KnownTagValue(game.tag(u"Black"));
    QString line = QStringLiteral("%1. %2 vs %3")
                       .arg(index + 1)
                       .arg(red.isEmpty() ? Table::tr("红方") : red,
                            black.isEmpty() ? Table::tr("黑方") : black);
    for (const QString& more :
         {KnownTagValue(game.tag(u"Event")), KnownTagValue(game.tag(u"Date"))})
        if (!more.isEmpty()) line += QStringLiteral("  ") + more;
    line += QStringLiteral("  ") + game.result;
    if (game.start.toMove() == Side::Black) line += Table::tr("  （黑先）");
    if (game.fault) line += Table::tr("  （第 %1 步有误）").arg(game.fault->ply);
    return line;
}
// The games of a PGN file no larger than the limit; why not, when it cannot be read.
ReadResult readPgnGames(const QString& path, std::vector<PgnGame>& games) {
    if (const ReadResult check = CheckReadable(path, kMaxPgnBytes); check != ReadResult::Ok)
        return check;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ReadResult::Missing;
    games = ReadPgn(file.readAll()).games;
    return ReadResult::Ok;
}
}  // namespace

void Table::mnuSaveRecord() {
    SaveRecordThen({});
}

void Table::SaveRecordThen(std::function<void()> then) {
    auto done = [then] {
        if (then) then();
    };
    // Nothing to keep: no move, or a network game that holds only its header.
    if (customizing() || !ports_.prompter || game_.recordText().isEmpty() || holdsOnlyHeader())
        return done();
    // Our records cannot hold a game black opens: it goes out as PGN only.
    const bool pgnOnly = game_.start().toMove() == Side::Black;
    chooseFile(true, tr("保存象棋记录文件"),
               pgnOnly ? tr(kPgnFilter) : tr(kRecordFilter) + u'|' + tr(kPgnFilter),
               pgnOnly ? QStringLiteral("pgn") : QStringLiteral("xqr"),
               [this, done, pgnOnly](QString path) {
                   if (path.trimmed().isEmpty()) return done();
                   if (pgnOnly && !isPgnPath(path)) path += QStringLiteral(".pgn");
                   if (!QFileInfo::exists(path)) return writeRecord(path, done);
                   ask(tr("存在同名文件，是否替换？"), [this, path, done](bool yes) {
                       if (!yes) return done();
                       writeRecord(path, done);
                   });
               });
}

// Files hold the position with red at the bottom, as the game keeps it, names and chat so that
// any reader takes them back as words, and the exact moves beside the notation.
void Table::writeRecord(const QString& path, std::function<void()> then) {
    if (isPgnPath(path)) return writePgn(path, std::move(then));
    const Game kept = gameToKeep();
    const QString text = kept.fileRecordText();
    const QStringList chat = kept.fileChatLog();
    const QByteArray bytes = FormatRecord(kept.start().code(), text, chat, kept.exactMoves());
    if (!WriteFileSafely(path, bytes)) return tell(tr("关闭文件时出错，重试。"), then);
    rememberRecent(path);
    const int lost = UnencodableCount(text + chat.join(QString()));
    if (lost > 0) setStatus(0, tr("有 %1 个字符无法保存，已写作“?”。").arg(lost));
    then();
}

// PGN in UTF-8, the moves in the notation chosen under 选项.
void Table::writePgn(const QString& path, std::function<void()> then) {
    const auto notation = static_cast<Notation>(std::clamp(settings().pgnNotation(), 0, 2));
    const QByteArray bytes = WritePgn(PgnFromGame(gameToKeep()), notation).toUtf8();
    if (!WriteFileSafely(path, bytes)) return tell(tr("关闭文件时出错，重试。"), then);
    rememberRecent(path);
    then();
}

Game Table::gameToKeep() const {
    Game kept = game_;
    if (!loadedPgn_) return kept;
    const Game source = GameFromPgn(*loadedPgn_);
    if (!kept.hasHeader() && source.hasHeader())
        kept.SetNames(source.redName(), source.blackName());
    // Comments belong to the PGN's own moves: they come along while the plies are those.
    const int plies = kept.plyCount();
    bool same = plies <= source.plyCount();
    for (int i = 0; same && i < plies; ++i)
        same = kept.plies()[std::size_t(i)].move == source.plies()[std::size_t(i)].move;
    for (const ChatEntry& entry : source.chat())
        if (entry.ply == 0 || (same && entry.ply <= plies)) kept.AddChatAt(entry);
    return kept;
}

void Table::mnuPgnNotation(int notation) {
    settings().setPgnNotation(notation);
    for (std::size_t i = 0; i < kPgnNotationCommands.size(); ++i)
        setChecked(kPgnNotationCommands[i], int(i) == notation);
}

void Table::mnuLoadRecord() {
    if (customizing()) return;
    if (session_.OpenedFromCommandLine) {
        session_.OpenedFromCommandLine = false;
        LoadRecord(session_.RecordPath);
        return;
    }
    chooseFile(false, tr("打开象棋记录文件"),
               tr(kRecordFilter) + u'|' + tr(kPgnFilter) + u'|' + tr("棋隐棋谱(*.xqn)|*.xqn"),
               QStringLiteral("xqr"), [this](const QString& path) {
                   if (path.trimmed().isEmpty()) return;
                   session_.RecordPath = path;
                   LoadRecord(path);
               });
}

LoadOutcome Table::LoadRecord(const QString& path) {
    if (isPgnPath(path)) return loadPgnFile(path);
    leaveComputerGame();  // a replay is nobody's game against the computer
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    RecordData data;
    const ReadResult read = ReadRecordFile(path, data);
    if (read != ReadResult::Ok) {
        mnuStop();
        switch (read) {
            case ReadResult::NotAFile:
                tell(tr("“%1”不是普通文件，无法打开。").arg(path));
                return LoadOutcome::NotAFile;
            case ReadResult::TooLarge:
                tell(tr("“%1”大于 16 MiB，不是对局记录。").arg(path));
                return LoadOutcome::TooLarge;
            case ReadResult::BadPosition:
                loadFault_ = QString::fromStdString(data.fault);
                return LoadOutcome::BadPosition;
            default: return LoadOutcome::Missing;
        }
    }
    replay_.Clear();
    replay_.Load(data.moves, data.chat);
    replay_.exact = std::move(data.exact);
    replay_.exactUpTo = int(replay_.exact.size());
    // The record's start position is laid out at once, the opening when the file gives none.
    newGame(data.setupPosition);
    SignSide();

    setStatus(0, tr(kReplayStatus));
    session_.ReplayMode = true;
    const QString& first = replay_.RecordLines.isEmpty() ? QString() : replay_.RecordLines.front();
    // Our records hold red's move first; a PGN game says whose move it is.
    if (first.size() >= 4 && first[3].isDigit()) {
        mnuStop();  // a record that opens with a black move is not replayed
        return LoadOutcome::BlackFirst;
    }
    setRewindControls(false);
    setForwardControls(true);
    setEnabled(Cmd::mnuStop, true);
    setEnabled(Cmd::cmdStop, true);
    view_.Caption = AppTitle() + QStringLiteral(" - ") + path;
    rememberRecent(path);
    emit changed(Aspect::Window);
    emit changed(Aspect::Record);  // the move list shows every line of the record at once
    return LoadOutcome::Replaying;
}

// The file is read whole first: a file that holds no game changes nothing on the board. Of
// several games the player chooses one; the game shown stays until then.
LoadOutcome Table::loadPgnFile(const QString& path) {
    auto games = std::make_shared<std::vector<PgnGame>>();
    switch (readPgnGames(path, *games)) {
        case ReadResult::Ok: break;
        case ReadResult::NotAFile:
            tell(tr("“%1”不是普通文件，无法打开。").arg(path));
            return LoadOutcome::NotAFile;
        case ReadResult::TooLarge:
            tell(tr("“%1”大于 256 MiB，无法打开。").arg(path));
            return LoadOutcome::TooLarge;
        default: return LoadOutcome::Missing;
    }
    if (games->empty()) {
        tell(tr("“%1”中没有可以读出的棋局。").arg(path));
        return LoadOutcome::NoGames;
    }
    if (games->size() == 1 || !ports_.prompter) {
        LoadPgnGame(games->front(), path, 0);
        return LoadOutcome::Replaying;
    }
    QStringList lines;
    lines.reserve(qsizetype(games->size()));
    for (std::size_t i = 0; i < games->size(); ++i) lines << gameLine((*games)[i], int(i));
    const int id = openBox(BoxKind::Plain);
    QPointer<Table> self(this);
    ports_.prompter->ChooseGame(tr("选择棋局"), lines, [self, id, games, path](int index) {
        if (!self || !self->settleBox(id)) return;
        if (index < 0 || std::size_t(index) >= games->size()) return;
        self->LoadPgnGame((*games)[std::size_t(index)], path, index);
    });
    return LoadOutcome::Choosing;
}

// The game's moves become replay lines in our notation, each with its exact move; a move that
// could not be read stays as the last line, shown red and never played.
void Table::LoadPgnGame(const PgnGame& pgn, const QString& path, int index) {
    leaveComputerGame();
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    QStringList lines;
    std::vector<ExactMove> exact;
    Position position = pgn.start;
    for (const Move& m : pgn.moves) {
        lines << MoveTextFor(position, m.slot, m.to);
        exact.push_back({m.from.col, m.from.row, m.to.col, m.to.row});
        position.make(m);
    }
    if (pgn.fault && pgn.fault->ply > 0) lines << pgn.fault->text;
    QStringList chat;
    for (const PgnComment& c : pgn.comments)
        if (c.ply > 0) chat << FormatChatEntry(c.text, c.ply, true);
    replay_.Clear();
    replay_.Load(lines, chat);
    replay_.exact = std::move(exact);
    replay_.exactUpTo = int(replay_.exact.size());
    replay_.fromPgn = true;
    replay_.playable = int(pgn.moves.size());

    newGame(pgn.start.code(), pgn.start.toMove());
    loadedPgn_ = pgn;
    NamePlayers(game_, pgn);
    SignSide();
    ShowTurnIcon();
    setStatus(0, tr(kReplayStatus));
    session_.ReplayMode = true;
    session_.RecordPath = path;
    if (pgn.fault && pgn.fault->ply == 0)
        tell(tr("第 %1 局的起始局面有误：%2").arg(index + 1).arg(pgn.fault->text));
    setRewindControls(false);
    setForwardControls(replay_.hasLineToPlay());
    setEnabled(Cmd::mnuStop, true);
    setEnabled(Cmd::cmdStop, true);
    view_.Caption = AppTitle() + QStringLiteral(" - ") + path;
    if (index > 0) view_.Caption += QStringLiteral(" #%1").arg(index + 1);
    rememberRecent(path);
    emit changed(Aspect::Window);
    emit changed(Aspect::Record);
}

bool Table::OpenLibraryGame(const QString& path, int index, int ply) {
    if (customizing() || boxOpen()) return false;
    if (isPgnPath(path)) {
        std::vector<PgnGame> games;
        if (readPgnGames(path, games) != ReadResult::Ok) return false;
        if (index < 0 || std::size_t(index) >= games.size()) return false;
        LoadPgnGame(games[std::size_t(index)], path, index);
    } else if (LoadRecord(path) != LoadOutcome::Replaying) {
        return false;
    }
    if (ply > 0) PlayReplayTo(ply - 1);
    return true;
}

QStringList Table::recentFiles() const {
    return settings().recentFiles();
}

void Table::rememberRecent(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (settings().recentFiles().value(0) == absolute) return;
    settings().addRecentFile(absolute);
    emit recentChanged();
}

void Table::OpenRecent(const QString& path) {
    if (customizing() || boxOpen()) return;
    if (!QFileInfo(path).isFile()) {
        settings().removeRecentFile(path);
        emit recentChanged();
        tell(tr("“%1”已不存在。").arg(path));
        return;
    }
    if (QFileInfo(path).suffix().compare(QLatin1String("xqs"), Qt::CaseInsensitive) == 0) {
        if (!command(Cmd::mnuContinue).enabled) return;
        session_.OpenedFromCommandLine = true;
        session_.RecordPath = path;
        mnuContinue();
        return;
    }
    if (!command(Cmd::mnuLoadRecord).enabled) return;
    session_.RecordPath = path;
    LoadRecord(path);
}

}  // namespace xq
