#pragma once
// One game as data: where it started, every ply made since (the move, who made it, what it
// took, its notation entry, the position after it), the chat by ply, the players' names and the
// result. The record pane and the record file are written from it; nothing is read back from
// text. Every move of every input is judged and stored by Play.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "board/Position.h"
#include "record/ChatEntry.h"
#include "record/RecordFile.h"

namespace xq {

struct Ply {
    Move move;
    Side mover = Side::Red;
    QString text;   // the four characters: 炮二平五
    QString entry;  // the record pane's entry: "1.炮二平五  " or "马8进7\r\n"
    PackedPosition after;
    int sourceLine = -1;  // the record line that proposed it during a replay, else -1
};

// How a game ended, as the record pane words it. A king taken is a plain win; the referee's
// mate and stalemate name the winner too, as both lose under the Chinese rules.
enum class Result {
    None,
    RedWins,
    BlackWins,
    RedResigns,
    BlackResigns,
    Draw,
    RedMates,       // black is mated
    BlackMates,     // red is mated
    RedStalemates,  // black has no move and is not in check
    BlackStalemates,
};
QString ResultWord(Result result);
// The referee's box: "黑方被将死，红方胜！"; empty for the other results.
QString RefereeAnnouncement(Result result);
// The side to move has no move by the standard rules: mated when its king is attacked, else
// stalemated; nothing while it can move.
std::optional<Result> NoMoveResult(const Position& position);
// The side that won, when the result names one.
std::optional<Side> Winner(Result result);

// The four characters this program writes for a move from this position.
QString MoveTextFor(const Position& before, int slot, Square to);
// A line of moves from a position in this program's notation, joined by spaces: its first
// `limit` moves, or all of them when no limit is given.
QString LineText(Position from, const std::vector<Move>& moves, qsizetype limit = -1);

class Game {
  public:
    // A new game from this position, with no plies, no chat, no names and no result.
    void Reset(const Position& start);

    const Position& start() const { return start_; }
    const Position& position() const { return current_; }
    Side toMove() const { return position().toMove(); }
    int plyCount() const { return int(plies_.size()); }
    const std::vector<Ply>& plies() const { return plies_; }
    const Ply* lastPly() const { return plies_.empty() ? nullptr : &plies_.back(); }

    // The one door every move goes through: the mover must belong to the side to move and the
    // move must be legal by the program's rules. A legal move is made, written and stored.
    Verdict Play(int slot, Square to, int sourceLine = -1);
    // Pops the last ply; false when there is none.
    bool TakeBack();

    // Network games name their players; the pane then opens with "[red vs black]".
    void SetNames(const QString& red, const QString& black);
    bool hasHeader() const { return hasHeader_; }
    const QString& redName() const { return redName_; }
    const QString& blackName() const { return blackName_; }

    void SetResult(Result result);
    Result result() const { return result_; }
    // The game is over: a king was taken, a side resigned or both agreed a draw.
    bool over() const { return result_ != Result::None; }

    // Chat, tied to the ply at which it was said.
    void AddChat(const QString& text, bool own);
    // An entry said at its own ply: a record's or a PGN's, kept in ply order.
    void AddChatAt(const ChatEntry& entry);
    const std::vector<ChatEntry>& chat() const { return chat_; }
    std::vector<ChatEntry> chatAt(int ply) const;
    // The entries as the record file keeps them: "text|ply|who".
    QStringList chatLog() const;

    // The record pane: the header, the entries of every ply, the result word.
    const QString& recordText() const { return text_; }
    // The same as a record file keeps it: names and chat record-safe, and every ply's exact move.
    QString fileRecordText() const;
    QStringList fileChatLog() const;
    std::vector<ExactMove> exactMoves() const;
    // Nothing to keep: no ply, no result and at most a header.
    bool empty() const { return plies_.empty() && result_ == Result::None; }

  private:
    void rebuildText();
    // The pane's text and the chat lines with names and messages written as `written` gives them.
    QString text(QString (*written)(const QString&)) const;
    QStringList chatLog(QString (*written)(const QString&)) const;

    Position start_;
    Position current_;  // after the last ply
    std::vector<Ply> plies_;
    std::vector<ChatEntry> chat_;
    QString redName_, blackName_;
    bool hasHeader_ = false;
    Result result_ = Result::None;
    QString text_;  // grows at its end per ply, rebuilt from the plies after a take-back
};

}  // namespace xq
