/*
 * Builds and keeps the data of one game. Play judges each move, writes its notation on a copy of
 * the position, packs the position after it, and appends its entry to the cached pane text;
 * TakeBack, SetNames and SetResult rebuild that text from the plies instead. Chat is kept beside
 * the plies, each entry tied to a ply. The pane text, record text and chat log are produced from
 * this stored data through a formatting function: unchanged for the pane, RecordSafe for files.
 * Free functions word results and judge positions where the side to move has no move.
 */
#include "play/Game.h"

#include <QCoreApplication>
#include <algorithm>

#include "record/Notation.h"

namespace xq {

QString ResultWord(Result result) {
    // Records are written and read with these words: they stay Chinese in every language.
    switch (result) {
        // None has no word, so a game without a result ends its text with nothing.
        case Result::None: return {};
        case Result::RedWins: return QStringLiteral("红方胜");
        case Result::BlackWins: return QStringLiteral("黑方胜");
        case Result::RedResigns: return QStringLiteral("红方认输");
        case Result::BlackResigns: return QStringLiteral("黑方认输");
        case Result::Draw: return QStringLiteral("双方认和");
        case Result::RedMates: return QStringLiteral("红方胜（将死）");
        case Result::BlackMates: return QStringLiteral("黑方胜（将死）");
        case Result::RedStalemates: return QStringLiteral("红方胜（困毙）");
        case Result::BlackStalemates: return QStringLiteral("黑方胜（困毙）");
    }
    return {};
}

// The words of a result stay Chinese in every language, as records keep them; the referee's
// announcement is the window's.
QString RefereeAnnouncement(Result result) {
    switch (result) {
        case Result::RedMates:
            return QCoreApplication::translate("xq::Game", "黑方被将死，红方胜！");
        case Result::BlackMates:
            return QCoreApplication::translate("xq::Game", "红方被将死，黑方胜！");
        case Result::RedStalemates:
            return QCoreApplication::translate("xq::Game", "黑方被困毙，红方胜！");
        case Result::BlackStalemates:
            return QCoreApplication::translate("xq::Game", "红方被困毙，黑方胜！");
        // Only the referee's mates and stalemates are announced; wins by capture, resignations and
        // draws give empty text.
        default: return {};
    }
}

std::optional<Result> NoMoveResult(const Position& position) {
    // The side to move is the loser. For example, red to move and in check gives BlackMates, and
    // red to move without check gives BlackStalemates.
    if (!position.bothKings() || HasStandardMove(position)) return std::nullopt;
    const bool redLoses = position.toMove() == Side::Red;
    if (KingAttacked(position.board(), position.toMove()))
        return redLoses ? Result::BlackMates : Result::RedMates;
    return redLoses ? Result::BlackStalemates : Result::RedStalemates;
}

std::optional<Side> Winner(Result result) {
    switch (result) {
        case Result::RedWins:
        case Result::BlackResigns:
        case Result::RedMates:
        case Result::RedStalemates: return Side::Red;
        case Result::BlackWins:
        case Result::RedResigns:
        case Result::BlackMates:
        case Result::BlackStalemates: return Side::Black;
        // None and Draw name no winner.
        default: return std::nullopt;
    }
}

namespace {
// The text of a move together with the position it leads to.
struct Written {
    QString text;
    Position after;
};
// The move made on a copy, and its text: the 前/后/中 prefix is read off the position before it.
Written write(const Position& before, const Move& move) {
    // before is never changed: the move is made on w.after, a copy, and MoveText reads that copy's
    // board along with the from and to squares.
    const Board& board = before.board();
    std::vector<int> sameName;
    QString prefix;
    const bool tandem = TestTandem(board, move.slot, sameName);
    if (tandem) SetTandemPrefix(board, move.slot, sameName, prefix);
    Written w{{}, before};
    w.after.make(move);
    w.text = MoveText(w.after.board(), move.slot, move.from.col, move.from.row, move.to.col,
                      move.to.row, tandem, prefix);
    return w;
}
}  // namespace

QString MoveTextFor(const Position& before, int slot, Square to) {
    // An out-of-range slot gives empty text rather than reading past the men. The move uses the
    // man's current square, and whatever stands on the target as the captured piece.
    if (slot < 0 || slot >= kSlotCount) return {};
    const Man& m = before.man(slot);
    return write(before, {slot, {m.col, m.row}, to, before.at(to)}).text;
}

// from is a copy advanced move by move, so each text is written from the position before its move.
// The default limit of -1 never equals the list's size, so all moves are written; a limit of 2 on
// five moves writes two.
QString LineText(Position from, const std::vector<Move>& moves, qsizetype limit) {
    QStringList line;
    for (const Move& m : moves) {
        if (line.size() == limit) break;
        line << MoveTextFor(from, m.slot, m.to);
        from.make(m);
    }
    return line.join(QLatin1Char(' '));
}

// Clears everything, including the names, the header flag and the result, and empties the cached
// text.
void Game::Reset(const Position& start) {
    start_ = start;
    current_ = start;
    plies_.clear();
    chat_.clear();
    redName_.clear();
    blackName_.clear();
    hasHeader_ = false;
    result_ = Result::None;
    text_.clear();
}

Verdict Game::Play(int slot, Square to, int sourceLine) {
    // A finished game refuses every move before any judging.
    if (over()) return Verdict::Refused;
    const Position& before = position();
    const Verdict verdict = Judge(before, slot, to);
    if (verdict != Verdict::Legal) return verdict;

    const Man& man = before.man(slot);
    Ply ply;
    // Records where the man stood and what stood on the target before the move is made.
    ply.move = {slot, {man.col, man.row}, to, before.at(to)};
    ply.mover = before.toMove();
    Written w = write(before, ply.move);
    current_ = std::move(w.after);
    ply.after = PackedPosition(current_);
    ply.text = std::move(w.text);
    // Entries are numbered from the ply's 1-based count; the first ply gets 1.
    ply.entry = MoveEntry(ply.text, slot, plyCount() + 1);
    ply.sourceLine = sourceLine;
    // Only the new entry is appended. This matches a full rebuild because Play runs only while the
    // result is None, whose word is empty.
    text_ += ply.entry;
    plies_.push_back(std::move(ply));

    const int captured = plies_.back().move.captured;
    // Taking a king ends the game at once; SetResult rebuilds the text so it ends with the result
    // word.
    if (captured == kBlackKing) SetResult(Result::RedWins);
    if (captured == kRedKing) SetResult(Result::BlackWins);
    return Verdict::Legal;
}

bool Game::TakeBack() {
    if (plies_.empty()) return false;
    plies_.pop_back();
    // Restores the position from the previous ply's packed copy, or the start when no ply remains.
    // The result is cleared and the text rebuilt, since an entry cannot be cut off the end.
    current_ = plies_.empty() ? start_ : plies_.back().after.unpack();
    result_ = Result::None;
    rebuildText();
    return true;
}

void Game::SetNames(const QString& red, const QString& black) {
    redName_ = red;
    blackName_ = black;
    // Even empty names set the header, so the text then opens with RecordHeader.
    hasHeader_ = true;
    rebuildText();
}

void Game::SetResult(Result result) {
    result_ = result;
    rebuildText();
}

void Game::AddChat(const QString& text, bool own) {
    // The entry is tied to the current ply count; who is "0" for this player and "1" for the peer.
    chat_.push_back({text, plyCount(), own ? QStringLiteral("0") : QStringLiteral("1")});
}

void Game::AddChatAt(const ChatEntry& entry) {
    // upper_bound places the entry after every entry at the same or an earlier ply, so entries at
    // one ply keep the order they were added in, provided chat_ stays sorted by ply.
    const auto after =
        std::upper_bound(chat_.begin(), chat_.end(), entry.ply,
                         [](int ply, const ChatEntry& said) { return ply < said.ply; });
    chat_.insert(after, entry);
}

std::vector<ChatEntry> Game::chatAt(int ply) const {
    std::vector<ChatEntry> said;
    for (const ChatEntry& entry : chat_)
        if (entry.ply == ply) said.push_back(entry);
    return said;
}

namespace {
QString asIs(const QString& text) {
    return text;
}
}  // namespace

// Each entry's text passes through written; who "0" marks this player's own lines.
QStringList Game::chatLog(QString (*written)(const QString&)) const {
    QStringList log;
    for (const ChatEntry& entry : chat_)
        log << FormatChatEntry(written(entry.text), entry.ply, entry.who == QLatin1String("0"));
    return log;
}

QStringList Game::chatLog() const {
    return chatLog(asIs);
}

QStringList Game::fileChatLog() const {
    return chatLog(RecordSafe);
}

// The header when names were set, then every ply's entry, then the result word, which is empty for
// None.
QString Game::text(QString (*written)(const QString&)) const {
    QString text;
    if (hasHeader_) text = RecordHeader(written(redName_), written(blackName_));
    for (const Ply& ply : plies_) text += ply.entry;
    return text + ResultWord(result_);
}

QString Game::fileRecordText() const {
    return text(RecordSafe);
}

// One entry per ply, holding only the from and to squares.
std::vector<ExactMove> Game::exactMoves() const {
    std::vector<ExactMove> moves;
    moves.reserve(plies_.size());
    for (const Ply& ply : plies_) {
        const Move& m = ply.move;
        moves.push_back({m.from.col, m.from.row, m.to.col, m.to.row});
    }
    return moves;
}

// text_ always holds the unchanged form; the file forms are built on demand.
void Game::rebuildText() {
    text_ = text(asIs);
}

}  // namespace xq
