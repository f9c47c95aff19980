#include "play/Game.h"

#include "record/Notation.h"

namespace xq {

QString ResultWord(Result result) {
    switch (result) {
        case Result::None: return {};
        case Result::RedWins: return QStringLiteral("红方胜");
        case Result::BlackWins: return QStringLiteral("黑方胜");
        case Result::RedResigns: return QStringLiteral("红方认输");
        case Result::BlackResigns: return QStringLiteral("黑方认输");
        case Result::Draw: return QStringLiteral("双方认和");
    }
    return {};
}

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
    if (over()) return Verdict::Refused;
    const Position& before = position();
    const Verdict verdict = Judge(before, slot, to);
    if (verdict != Verdict::Legal) return verdict;

    const Board& board = before.board();
    const Man& man = board.man(slot);
    // The 前/后/中 prefix is read off the position before the move.
    std::vector<int> sameName;
    QString prefix;
    const bool tandem = TestTandem(board, slot, sameName);
    if (tandem) SetTandemPrefix(board, slot, sameName, prefix);

    Ply ply;
    ply.move = {slot, {man.col, man.row}, to, before.at(to)};
    ply.mover = before.toMove();
    current_.make(ply.move);
    ply.after = PackedPosition(current_);
    ply.text = MoveText(current_.board(), slot, ply.move.from.col, ply.move.from.row, to.col,
                        to.row, tandem, prefix);
    ply.entry = MoveEntry(ply.text, slot, plyCount() + 1);
    ply.sourceLine = sourceLine;
    text_ += ply.entry;
    plies_.push_back(std::move(ply));

    const int captured = plies_.back().move.captured;
    if (captured == kBlackKing) SetResult(Result::RedWins);
    if (captured == kRedKing) SetResult(Result::BlackWins);
    return Verdict::Legal;
}

bool Game::TakeBack() {
    if (plies_.empty()) return false;
    plies_.pop_back();
    current_ = plies_.empty() ? start_ : plies_.back().after.unpack();
    result_ = Result::None;
    rebuildText();
    return true;
}

void Game::SetNames(const QString& red, const QString& black) {
    redName_ = red;
    blackName_ = black;
    hasHeader_ = true;
    rebuildText();
}

void Game::SetResult(Result result) {
    result_ = result;
    rebuildText();
}

void Game::AddChat(const QString& text, bool own) {
    chat_.push_back({text, plyCount(), own ? QStringLiteral("0") : QStringLiteral("1")});
}

std::vector<ChatEntry> Game::chatAt(int ply) const {
    std::vector<ChatEntry> said;
    for (const ChatEntry& entry : chat_)
        if (entry.ply == ply) said.push_back(entry);
    return said;
}

QStringList Game::chatLog() const {
    QStringList log;
    for (const ChatEntry& entry : chat_)
        log << FormatChatEntry(entry.text, entry.ply, entry.who == QLatin1String("0"));
    return log;
}

void Game::rebuildText() {
    text_.clear();
    if (hasHeader_) text_ = RecordHeader(redName_, blackName_);
    for (const Ply& ply : plies_) text_ += ply.entry;
    text_ += ResultWord(result_);
}

}  // namespace xq
