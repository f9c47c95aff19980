#include "record/Pgn.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

#include "play/Game.h"
#include "record/Fen.h"
#include "record/Notation.h"

namespace xq {

namespace {

// ---- the board as each side counts it ----

constexpr int kFirstSlot[7] = {0, 1, 3, 5, 7, 9, 11};
constexpr int kSlotsOfKind[7] = {1, 2, 2, 2, 2, 2, 5};

int baseOf(Side side) {
    return side == Side::Red ? 16 : 0;
}
// A side counts files 1..9 from its own right hand.
int colOfFile(Side side, int file) {
    return side == Side::Red ? kColumns - file : file - 1;
}
int fileOfCol(Side side, int col) {
    return side == Side::Red ? kColumns - col : col + 1;
}
// The row step of a side's forward move: red plays up the board.
int forwardStep(Side side) {
    return side == Side::Red ? -1 : 1;
}
bool straightMover(Kind kind) {
    return kind == Kind::King || kind == Kind::Chariot || kind == Kind::Cannon ||
           kind == Kind::Soldier;
}

// The side's alive men of a kind on a column, front (nearest the enemy) first.
struct FileMen {
    std::array<int, 5> list{};
    int count = 0;
};
FileMen menOnFile(const Board& board, Side side, Kind kind, int col) {
    FileMen found;
    const int first = baseOf(side) + kFirstSlot[int(kind)];
    for (int s = first; s < first + kSlotsOfKind[int(kind)]; ++s) {
        const Man& m = board.man(s);
        if (m.alive && m.col == col) found.list[std::size_t(found.count++)] = s;
    }
    // At most five: an insertion sort, front (the smaller forward distance) first.
    const int step = forwardStep(side);
    for (int i = 1; i < found.count; ++i) {
        const int slot = found.list[std::size_t(i)];
        int j = i;
        for (; j > 0 &&
               board.man(found.list[std::size_t(j - 1)]).row * step < board.man(slot).row * step;
             --j)
            found.list[std::size_t(j)] = found.list[std::size_t(j - 1)];
        found.list[std::size_t(j)] = slot;
    }
    return found;
}
// Columns from the side's right hand to its left.
int colFromRight(Side side, int index) {
    return side == Side::Red ? kColumns - 1 - index : index;
}

// ---- what a move text names ----

enum class Act { Advance, Retreat, Traverse };
enum class Pick {
    File,      // every man of the kind on the file
    Front,     // 前, WXF + on two or three
    Rear,      // 后, WXF - on two or three
    Middle,    // 中: neither front nor rear
    WxfFront,  // WXF +: the front of two or three, the second from the front of four or five
    WxfRear,   // WXF -: the rear of two or three, the second from the back of four or five
    Foremost,  // WXF ++
    Rearmost,  // WXF --
    Ordinal,   // the competition form: the nth soldier of the files holding two or more
};
struct Spec {
    Kind kind = Kind::Soldier;
    Pick pick = Pick::File;
    int file = 0;  // the side's file of the mover; 0 for a pick over every file
    int ordinal = 0;
    Act act = Act::Advance;
    int number = 0;
};

bool pickFits(Pick pick, int index, int count) {
    switch (pick) {
        case Pick::File: return true;
        case Pick::Front: return index == 0;
        case Pick::Rear: return index == count - 1;
        case Pick::Middle: return index > 0 && index < count - 1;
        case Pick::WxfFront: return index == (count <= 3 ? 0 : 1);
        case Pick::WxfRear: return index == (count <= 3 ? count - 1 : count - 2);
        case Pick::Foremost: return count >= 4 && index == 0;
        case Pick::Rearmost: return count >= 4 && index == count - 1;
        case Pick::Ordinal: return false;
    }
    return false;
}

// The men the text may mean, before the rules are asked: at most five, as a side has no more
// of any kind.
FileMen candidates(const Board& board, Side side, const Spec& spec) {
    if (spec.pick == Pick::File)
        return menOnFile(board, side, spec.kind, colOfFile(side, spec.file));
    FileMen found;
    int seen = 0;  // the competition form's count
    for (int i = 0; i < kColumns; ++i) {
        const int col = colFromRight(side, i);
        if (spec.file != 0 && col != colOfFile(side, spec.file)) continue;
        const FileMen men = menOnFile(board, side, spec.kind, col);
        if (men.count < 2) continue;
        for (int k = 0; k < men.count; ++k) {
            const int slot = men.list[std::size_t(k)];
            if ((spec.pick == Pick::Ordinal ? ++seen == spec.ordinal
                                            : pickFits(spec.pick, k, men.count)) &&
                found.count < int(found.list.size()))
                found.list[std::size_t(found.count++)] = slot;
        }
    }
    return found;
}

std::optional<Square> target(const Board& board, Side side, int slot, const Spec& spec) {
    const Man& m = board.man(slot);
    const Kind kind = kindOf(slot);
    const int step = forwardStep(side);
    const int sign = spec.act == Act::Advance ? 1 : -1;
    Square to{m.col, m.row};
    if (straightMover(kind)) {
        if (spec.act == Act::Traverse) {
            to.col = colOfFile(side, spec.number);
            if (to.col == m.col) return std::nullopt;
        } else {
            to.row = m.row + sign * step * spec.number;
        }
    } else {
        if (spec.act == Act::Traverse) return std::nullopt;
        to.col = colOfFile(side, spec.number);
        const int dc = std::abs(to.col - m.col);
        int dr = 0;
        if (kind == Kind::Advisor && dc == 1) dr = 1;
        if (kind == Kind::Elephant && dc == 2) dr = 2;
        if (kind == Kind::Horse) dr = dc == 1 ? 2 : dc == 2 ? 1 : 0;
        if (dr == 0) return std::nullopt;
        to.row = m.row + sign * step * dr;
    }
    if (to.col < 0 || to.col >= kColumns || to.row < 0 || to.row >= kRows) return std::nullopt;
    return to;
}

Move moveOf(const Position& position, int slot, Square to) {
    const Man& m = position.man(slot);
    return {slot, {m.col, m.row}, to, position.at(to)};
}

// The standard rules, asked of a position the reader owns: the move is made on it and taken
// back. `kingSafe` is KingStandsSafe of the position.
bool standardLegal(Position& position, const Move& move, bool kingSafe) {
    return Judge(position, move.slot, move.to) == Verdict::Legal &&
           !LeavesOwnKingAttacked(position, move, kingSafe);
}

MoveReading resolve(Position& position, const Spec& spec, bool kingSafe) {
    const Board& board = position.board();
    const Side side = position.toMove();
    const FileMen men = candidates(board, side, spec);
    if (men.count == 0) return {std::nullopt, QStringLiteral("no such piece")};
    std::array<Move, 5> legal;
    int found = 0;
    for (int k = 0; k < men.count; ++k) {
        const int slot = men.list[std::size_t(k)];
        const std::optional<Square> to = target(board, side, slot, spec);
        if (!to) continue;
        const Move move = moveOf(position, slot, *to);
        if (standardLegal(position, move, kingSafe)) legal[std::size_t(found++)] = move;
    }
    // A plain file of three or five soldiers means the middle one.
    if (found > 1 && spec.pick == Pick::File && spec.kind == Kind::Soldier &&
        (men.count == 3 || men.count == 5)) {
        const int middle = men.list[std::size_t(men.count / 2)];
        const auto it = std::find_if(legal.begin(), legal.begin() + found,
                                     [middle](const Move& m) { return m.slot == middle; });
        found = it == legal.begin() + found ? 0 : 1;
        if (found) legal[0] = *it;
    }
    if (found == 1) return {legal[0], {}};
    if (found == 0) return {std::nullopt, QStringLiteral("not a legal move")};
    return {std::nullopt, QStringLiteral("ambiguous: more than one piece can make it")};
}

// ---- the characters of Chinese notation ----

std::optional<Kind> chineseKind(QChar c) {
    switch (c.unicode()) {
        case u'帅':
        case u'帥':
        case u'将':
        case u'將': return Kind::King;
        case u'仕':
        case u'士': return Kind::Advisor;
        case u'相':
        case u'象': return Kind::Elephant;
        case u'马':
        case u'馬':
        case u'傌':
        case u'駒': return Kind::Horse;
        case u'车':
        case u'車':
        case u'俥':
        case u'伡': return Kind::Chariot;
        case u'炮':
        case u'砲':
        case u'包': return Kind::Cannon;
        case u'兵':
        case u'卒': return Kind::Soldier;
        default: return std::nullopt;
    }
}

// 一..九, 1..9 and １..９; 0 for anything else.
int numeral(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'1' && u <= u'9') return u - u'0';
    if (u >= u'１' && u <= u'９') return u - u'０';
    switch (u) {
        case u'一': return 1;
        case u'二': return 2;
        case u'三': return 3;
        case u'四': return 4;
        case u'五': return 5;
        case u'六': return 6;
        case u'七': return 7;
        case u'八': return 8;
        case u'九': return 9;
        default: return 0;
    }
}

std::optional<Act> chineseAct(QChar c) {
    switch (c.unicode()) {
        case u'进':
        case u'進': return Act::Advance;
        case u'退': return Act::Retreat;
        case u'平': return Act::Traverse;
        default: return std::nullopt;
    }
}

std::optional<Pick> chinesePlace(QChar c) {
    switch (c.unicode()) {
        case u'前': return Pick::Front;
        case u'后':
        case u'後': return Pick::Rear;
        case u'中': return Pick::Middle;
        default: return std::nullopt;
    }
}

std::optional<Spec> readChinese(QStringView t) {
    if (t.size() != 4 && t.size() != 5) return std::nullopt;
    const std::optional<Act> act = chineseAct(t[t.size() - 2]);
    const int number = numeral(t[t.size() - 1]);
    if (!act || number == 0) return std::nullopt;
    Spec spec;
    spec.act = *act;
    spec.number = number;
    if (t.size() == 5) {  // 前兵九平八: the place and the file both given
        const std::optional<Pick> place = chinesePlace(t[0]);
        const std::optional<Kind> kind = chineseKind(t[1]);
        if (!place || !kind || numeral(t[2]) == 0) return std::nullopt;
        spec.kind = *kind;
        spec.pick = *place;
        spec.file = numeral(t[2]);
        return spec;
    }
    if (const std::optional<Kind> kind = chineseKind(t[0])) {
        spec.kind = *kind;
        if (const std::optional<Pick> place = chinesePlace(t[1])) {  // 车前进一
            spec.pick = *place;
        } else {
            spec.file = numeral(t[1]);
            if (spec.file == 0) return std::nullopt;
        }
        return spec;
    }
    const std::optional<Kind> kind = chineseKind(t[1]);
    if (!kind) return std::nullopt;
    spec.kind = *kind;
    if (const std::optional<Pick> place = chinesePlace(t[0])) {
        spec.pick = *place;
        return spec;
    }
    const int ordinal = numeral(t[0]);
    if (*kind != Kind::Soldier || ordinal < 1 || ordinal > 5) return std::nullopt;
    spec.pick = Pick::Ordinal;
    spec.ordinal = ordinal;
    return spec;
}

// ---- WXF ----

std::optional<Kind> wxfKind(QChar c) {
    switch (c.toUpper().unicode()) {
        case u'K': return Kind::King;
        case u'A': return Kind::Advisor;
        case u'E':
        case u'B': return Kind::Elephant;
        case u'H':
        case u'N': return Kind::Horse;
        case u'R': return Kind::Chariot;
        case u'C': return Kind::Cannon;
        case u'P': return Kind::Soldier;
        default: return std::nullopt;
    }
}

int digit(QChar c) {
    return c >= u'1' && c <= u'9' ? c.unicode() - u'0' : 0;
}

std::optional<Spec> readWxf(QStringView t) {
    if (t.size() != 4) return std::nullopt;
    Spec spec;
    switch (t[2].unicode()) {
        case u'+': spec.act = Act::Advance; break;
        case u'-': spec.act = Act::Retreat; break;
        case u'.':
        case u'=': spec.act = Act::Traverse; break;
        default: return std::nullopt;
    }
    spec.number = digit(t[3]);
    if (spec.number == 0) return std::nullopt;
    const QChar a = t[0], b = t[1];
    const auto sign = [](QChar c) -> std::optional<Pick> {
        if (c == u'+') return Pick::WxfFront;
        if (c == u'-') return Pick::WxfRear;
        return std::nullopt;
    };
    if (const std::optional<Kind> kind = wxfKind(a)) {
        spec.kind = *kind;
        if (digit(b)) {
            spec.file = digit(b);
        } else if (const std::optional<Pick> place = sign(b)) {
            spec.pick = *place;
        } else {
            return std::nullopt;
        }
    } else if (const std::optional<Pick> place = sign(a)) {
        if (const std::optional<Kind> kind = wxfKind(b)) {  // +C.1
            spec.kind = *kind;
            spec.pick = *place;
        } else if (b == a) {  // ++ and --: four or five soldiers on a file
            spec.pick = a == u'+' ? Pick::Foremost : Pick::Rearmost;
        } else {
            return std::nullopt;
        }
    } else if (digit(a)) {  // soldiers doubled on two files: the file, then + - or the file again
        spec.file = digit(a);
        if (const std::optional<Pick> place = sign(b))
            spec.pick = *place;
        else if (b == a)
            spec.pick = Pick::Middle;
        else
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return spec;
}

// ---- ICCS ----

std::optional<std::pair<Square, Square>> readIccs(QStringView t) {
    if (t.size() == 5 && t[2] == u'-') {
        const QString joined = t.first(2).toString() + t.last(2).toString();
        return readIccs(joined);
    }
    if (t.size() != 4) return std::nullopt;
    const auto square = [](QChar f, QChar r) -> std::optional<Square> {
        const char16_t file = f.toLower().unicode();
        if (file < u'a' || file > u'i' || r < u'0' || r > u'9') return std::nullopt;
        return Square{file - u'a', kRows - 1 - (r.unicode() - u'0')};
    };
    const auto from = square(t[0], t[1]);
    const auto to = square(t[2], t[3]);
    if (!from || !to) return std::nullopt;
    return std::pair{*from, *to};
}

// White space, quickly: ASCII first, Chinese characters never.
bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return u == u' ' || (u >= u'\t' && u <= u'\r');
    return u < 0x3001 && c.isSpace();
}

QStringView trimmedMove(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front())) text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back())) text.chop(1);
    while (!text.isEmpty() && (text.back() == u'!' || text.back() == u'?')) text.chop(1);
    // A check or mate sign after a move of four or five characters.
    if ((text.size() == 5 || text.size() == 6) && (text.back() == u'#' || text.back() == u'+') &&
        !(text.size() == 5 && text[2] == u'-' && text.back() == u'+'))
        text.chop(1);
    return text;
}

QString chineseOrdinal(int n) {
    static const QString kNumerals = QStringLiteral("一二三四五六七八九");
    return kNumerals.mid(n - 1, 1);
}

}  // namespace

namespace {

// A move text read on a position the caller owns (it is changed and restored).
MoveReading readMove(Position& position, QStringView text, bool kingSafe) {
    const QStringView t = trimmedMove(text);
    if (!position.bothKings()) return {std::nullopt, QStringLiteral("the game is over")};
    if (const auto spec = readChinese(t)) return resolve(position, *spec, kingSafe);
    if (const auto squares = readIccs(t)) {
        const int slot = position.at(squares->first);
        if (slot == kNoSlot || SideOf(slot) != position.toMove())
            return {std::nullopt, QStringLiteral("no piece of the side to move there")};
        const Move move = moveOf(position, slot, squares->second);
        if (!standardLegal(position, move, kingSafe))
            return {std::nullopt, QStringLiteral("not a legal move")};
        return {move, {}};
    }
    if (const auto spec = readWxf(t)) return resolve(position, *spec, kingSafe);
    return {std::nullopt, QStringLiteral("not a move in any notation")};
}

// Whether the man that moved to `to` attacks the king on `king` by itself from there, where no
// line of the king's runs: a horse a knight's move away, a soldier beside it.
bool attacksFromAside(int slot, Square to, const Man& king) {
    const int dc = std::abs(to.col - king.col), dr = std::abs(to.row - king.row);
    switch (kindOf(slot)) {
        case Kind::Horse: return (dc == 1 && dr == 2) || (dc == 2 && dr == 1);
        case Kind::Soldier: return dc + dr == 1;
        default: return false;
    }
}

}  // namespace

MoveReading ReadMoveText(const Position& position, QStringView text) {
    Position scratch = position;
    return readMove(scratch, text, KingStandsSafe(scratch.board(), scratch.toMove()));
}

namespace {

QString writeIccs(const Move& move) {
    QString text(5, u'-');
    text[0] = QChar(u'A' + move.from.col);
    text[1] = QChar(u'0' + (kRows - 1 - move.from.row));
    text[3] = QChar(u'A' + move.to.col);
    text[4] = QChar(u'0' + (kRows - 1 - move.to.row));
    return text;
}

QString writeWxf(const Position& before, const Move& move) {
    const Board& board = before.board();
    const Side side = SideOf(move.slot);
    const Kind kind = kindOf(move.slot);
    const QChar letter = QLatin1Char("KAEHRCP"[int(kind)]);
    const QChar fileDigit = QChar(u'0' + fileOfCol(side, move.from.col));
    const FileMen men = menOnFile(board, side, kind, move.from.col);
    const int index = int(std::find(men.list.begin(), men.list.begin() + men.count, move.slot) -
                          men.list.begin());
    QString text;
    if (kind == Kind::King || men.count < 2) {
        text = QString(letter) + fileDigit;
    } else if (kind != Kind::Soldier) {
        text = QString(letter) + QChar(index == 0 ? u'+' : u'-');
    } else {
        int doubledFiles = 0;
        for (int col = 0; col < kColumns; ++col)
            if (menOnFile(board, side, Kind::Soldier, col).count >= 2) ++doubledFiles;
        const int count = men.count;
        const bool front = index == 0, back = index == count - 1;
        if (doubledFiles >= 2) {
            text = QString(fileDigit) + (front ? QChar(u'+') : back ? QChar(u'-') : fileDigit);
        } else if (count <= 3) {
            text = QString(letter) + (front ? QChar(u'+') : back ? QChar(u'-') : fileDigit);
        } else if (front || back) {
            text = front ? QStringLiteral("++") : QStringLiteral("--");
        } else {
            const bool second = index == 1, penult = index == count - 2;
            text = QString(letter) + (second ? QChar(u'+') : penult ? QChar(u'-') : fileDigit);
        }
    }
    if (straightMover(kind) && move.from.row != move.to.row) {
        const bool advance = (move.to.row - move.from.row) * forwardStep(side) > 0;
        text += advance ? u'+' : u'-';
        text += QChar(u'0' + std::abs(move.to.row - move.from.row));
    } else if (straightMover(kind)) {
        text += u'.';
        text += QChar(u'0' + fileOfCol(side, move.to.col));
    } else {
        const bool advance = (move.to.row - move.from.row) * forwardStep(side) > 0;
        text += advance ? u'+' : u'-';
        text += QChar(u'0' + fileOfCol(side, move.to.col));
    }
    return text;
}

bool readsBack(const Position& before, const QString& text, const Move& move) {
    const MoveReading back = ReadMoveText(before, text);
    return back.move && back.move->slot == move.slot && back.move->to == move.to;
}

// Our four characters, or the competition form where they fit more than one soldier.
QString writeChinese(const Position& before, const Move& move) {
    const QString text = MoveTextFor(before, move.slot, move.to);
    if (kindOf(move.slot) != Kind::Soldier || readsBack(before, text, move)) return text;
    const Side side = SideOf(move.slot);
    int seen = 0;
    for (int i = 0; i < kColumns; ++i) {
        const FileMen men = menOnFile(before.board(), side, Kind::Soldier, colFromRight(side, i));
        if (men.count < 2) continue;
        for (int k = 0; k < men.count; ++k) {
            ++seen;
            if (men.list[std::size_t(k)] == move.slot)
                return chineseOrdinal(seen) + ManName(move.slot) + text.right(2);
        }
    }
    return text;
}

}  // namespace

QString WriteMoveText(const Position& before, const Move& move, Notation notation) {
    switch (notation) {
        case Notation::Chinese: return writeChinese(before, move);
        case Notation::Iccs: return writeIccs(move);
        case Notation::Wxf: return writeWxf(before, move);
    }
    return {};
}

bool IsUnknownTagValue(QStringView value) {
    const QStringView v = value.trimmed();
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c == u'?' || c == u'.'; });
}

QString KnownTagValue(QStringView value) {
    return IsUnknownTagValue(value) ? QString() : value.trimmed().toString();
}

QString PgnGame::tag(QStringView name) const {
    for (const PgnTag& t : tags)
        if (name.compare(t.name, Qt::CaseInsensitive) == 0) return t.value;
    return {};
}

namespace {

bool isResultToken(QStringView t) {
    if (t.isEmpty() || !(t[0] == u'1' || t[0] == u'0' || t[0] == u'*' || t[0] == u'\u00bd'))
        return false;
    return t == u"1-0" || t == u"0-1" || t == u"1/2-1/2" || t == u"\u00bd-\u00bd" || t == u"*";
}

QString normalResult(QStringView t) {
    if (t == u"\u00bd-\u00bd") return QStringLiteral("1/2-1/2");
    return t.toString();
}

bool isDigitRun(QStringView t) {
    return !t.isEmpty() &&
           std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A move number's dots: "." "..." "…" and the full-width "．".
bool isNumberDot(QChar c) {
    return c == u'.' || c == u'\u2026' || c == u'\uff0e';
}

// The movetext's tokens end at white space and at the characters that open or close something.
bool endsToken(QChar c) {
    const char16_t u = c.unicode();
    return u == u'{' || u == u'}' || u == u'(' || u == u')' || u == u';' || u == u'[' || isBlank(c);
}

// One game while it is read.
class GameReader {
  public:
    explicit GameReader(int line) { game_.line = line; }

    void tag(QString name, QString value) {
        game_.tags.push_back({std::move(name), std::move(value)});
    }
    bool hasContent() const { return !game_.tags.empty() || begun_; }
    bool inMoves() const { return begun_; }
    bool ended() const { return ended_; }

    void comment(QStringView text) {
        if (ended_) return;  // words after the result belong to no ply
        begin();
        const QString said = text.trimmed().toString();
        if (said.isEmpty() || game_.fault) return;
        game_.comments.push_back({int(game_.moves.size()), said});
    }

    // A token of the movetext: a move number, a result or a move.
    void token(QStringView t) {
        begin();
        if (ended_) return;
        if (isResultToken(t)) {
            termination_ = normalResult(t);
            ended_ = true;
            return;
        }
        // "12." "12..." and a number glued to its move ("1.h2e2"); WXF's "33.4" is a move.
        if (!(t.size() == 4 && readWxf(t))) {
            qsizetype i = 0;
            while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i;
            qsizetype dots = i;
            while (dots < t.size() && isNumberDot(t[dots])) ++dots;
            if (dots > i && (i > 0 || dots == t.size())) t = t.mid(dots);
            if (t.isEmpty() || isDigitRun(t)) return;
            if (t.front() == u'$') return;  // a numeric annotation glued on
        }
        if (game_.fault) return;
        const Side mover = position_.toMove();
        const MoveReading read = readMove(position_, t, safe_[int(mover)]);
        if (!read.move) {
            game_.fault = PgnFault{int(game_.moves.size()) + 1, t.toString(), read.fault};
            return;
        }
        const Move& m = *read.move;
        game_.moves.push_back(m);
        position_.make(m);
        // The mover's king is safe after a legal move. The other king was safe before it (its
        // own last move was legal) and stays so unless the move touched its lines or now
        // attacks it from aside; only then is it looked at again.
        safe_[int(mover)] = true;
        const Side other = Opposite(mover);
        const Man& king = position_.man(other == Side::Red ? kRedKing : kBlackKing);
        if (!safe_[int(other)] || MayExpose(king, m.from, m.to) ||
            attacksFromAside(m.slot, m.to, king))
            safe_[int(other)] = apart_ && KingStandsSafe(position_.board(), other, true);
    }

    PgnGame finish() {
        begin();
        const QString tagged = game_.tag(u"Result").trimmed();
        if (isResultToken(tagged))
            game_.result = normalResult(tagged);
        else if (!termination_.isEmpty())
            game_.result = termination_;
        return std::move(game_);
    }

  private:
    // The movetext starts from the FEN tag's position.
    void begin() {
        if (begun_) return;
        begun_ = true;
        game_.moves.reserve(128);
        const QString fen = game_.tag(u"FEN").trimmed();
        if (!fen.isEmpty()) {
            FenReading reading = PositionFromFen(fen.toStdString());
            if (reading.position) {
                game_.start = *reading.position;
                position_ = game_.start;
            } else {
                game_.fault = PgnFault{0, fen, QString::fromStdString(reading.fault)};
            }
        }
        // Moves never bring two men onto one square: what the start shows holds for the game.
        apart_ = MenApart(position_.board());
        for (Side side : {Side::Red, Side::Black})
            safe_[int(side)] = KingStandsSafe(position_.board(), side);
    }

    PgnGame game_;
    Position position_;
    std::array<bool, 2> safe_{};  // KingStandsSafe of each side in position_
    bool apart_ = true;
    bool begun_ = false;
    bool ended_ = false;
    QString termination_;
};

// The games of the text; with `maxGames` at most that many.
std::vector<PgnGame> parseGames(QStringView text, int maxGames) {
    std::vector<PgnGame> games;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    bool lineStart = true;
    std::optional<GameReader> game;

    const auto finish = [&] {
        if (game && game->hasContent()) games.push_back(game->finish());
        game.reset();
    };
    const auto current = [&]() -> GameReader& {
        if (!game) game.emplace(line);
        return *game;
    };
    const auto skipLine = [&] {
        while (i < n && text[i] != u'\n') ++i;
    };

    while (i < n) {
        if (maxGames >= 0 && int(games.size()) >= maxGames) break;
        const QChar c = text[i];
        if (c == u'\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (isBlank(c)) {
            ++i;
            continue;
        }
        const bool atLineStart = std::exchange(lineStart, false);
        if (c == u'%' && atLineStart) {  // an escaped line
            skipLine();
            continue;
        }
        if (c == u'[') {
            if (game && (game->inMoves())) finish();
            GameReader& reader = current();
            ++i;
            qsizetype nameStart = i;
            while (i < n && !text[i].isSpace() && text[i] != u'"' && text[i] != u']') ++i;
            QString name = text.mid(nameStart, i - nameStart).toString();
            while (i < n && text[i] != u'"' && text[i] != u']' && text[i] != u'\n') ++i;
            QString value;
            if (i < n && text[i] == u'"') {
                ++i;
                while (i < n && text[i] != u'"' && text[i] != u'\n') {
                    if (text[i] == u'\\' && i + 1 < n && text[i + 1] != u'\n') ++i;
                    value += text[i++];
                }
                if (i < n && text[i] == u'"') ++i;
            }
            while (i < n && text[i] != u']' && text[i] != u'\n') ++i;
            if (i < n && text[i] == u']') ++i;
            if (!name.isEmpty()) reader.tag(std::move(name), std::move(value));
            continue;
        }
        if (c == u'{') {
            const qsizetype start = ++i;
            while (i < n && text[i] != u'}') {
                if (text[i] == u'\n') ++line;
                ++i;
            }
            current().comment(text.mid(start, i - start));
            if (i < n) ++i;
            continue;
        }
        if (c == u';') {
            const qsizetype start = ++i;
            skipLine();
            current().comment(text.mid(start, i - start));
            continue;
        }
        if (c == u'(') {  // a variation, nested ones and their comments included, is skipped
            int depth = 0;
            while (i < n) {
                const QChar v = text[i];
                if (v == u'\n') ++line;
                if (v == u'(') ++depth;
                if (v == u')' && --depth == 0) {
                    ++i;
                    break;
                }
                if (v == u'{') {
                    while (i < n && text[i] != u'}') {
                        if (text[i] == u'\n') ++line;
                        ++i;
                    }
                }
                ++i;
            }
            current();
            continue;
        }
        if (c == u')' || c == u'}') {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && !endsToken(text[i])) ++i;
        // Every character that reaches here starts a token: the loop always moves on.
        const QStringView t = text.mid(start, i - start);
        if (t.front() == u'$') continue;  // a numeric annotation
        // Moves after a result, without tags of their own, are the next game.
        if (game && game->ended()) finish();
        current().token(t);
    }
    finish();
    return games;
}

struct Candidate {
    const char* name;
    const char* label;
};
constexpr Candidate kCandidates[] = {{"UTF-8", "UTF-8"}, {"GBK", "GBK"}, {"Big5", "Big5"}};

// How well an encoding reads the first games: no fault, then the most plies read.
struct Probe {
    bool clean = false;
    bool decodes = false;
    qsizetype plies = 0;
};

Probe probe(const QByteArray& bytes, const char* encoding) {
    QStringDecoder decoder(encoding);
    Probe result;
    if (!decoder.isValid()) return result;
    const QString text = decoder(bytes);
    result.decodes = !decoder.hasError();
    const std::vector<PgnGame> games = parseGames(text, 3);
    result.clean = true;
    for (const PgnGame& g : games) {
        result.plies += qsizetype(g.moves.size());
        if (g.fault) result.clean = false;
    }
    return result;
}

}  // namespace

std::vector<PgnGame> ReadPgnText(QStringView text) {
    return parseGames(text, -1);
}

PgnFile ReadPgn(const QByteArray& bytes) {
    PgnFile file;
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        const QString text = decoder(bytes);  // the mark itself is dropped
        file.encoding =
            *bom == QStringConverter::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("UTF-16");
        file.games = parseGames(text, -1);
        return file;
    }
    // The encodings are told apart on the first games; a cut at a line end splits no
    // character in any of them.
    constexpr qsizetype kProbeBytes = 256 * 1024;
    QByteArray head = bytes;
    if (bytes.size() > kProbeBytes) {
        const qsizetype cut = bytes.lastIndexOf('\n', kProbeBytes);
        head = bytes.first(cut > 0 ? cut : kProbeBytes);
    }
    const Candidate* chosen = nullptr;
    Probe best;
    for (const Candidate& candidate : kCandidates) {
        const Probe p = probe(head, candidate.name);
        if (p.decodes && p.clean) {
            chosen = &candidate;
            break;
        }
        const auto rank = [](const Probe& q) { return std::tuple(q.decodes, q.plies); };
        if (!chosen || rank(p) > rank(best)) {
            chosen = &candidate;
            best = p;
        }
    }
    QStringDecoder decoder(chosen->name);
    const QString text = decoder.isValid() ? QString(decoder(bytes)) : QString::fromUtf8(bytes);
    file.encoding = QString::fromLatin1(chosen->label);
    file.games = parseGames(text, -1);
    return file;
}

namespace {

QString escapedTagValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == u'\\' || c == u'"') out += u'\\';
        out += c.category() == QChar::Other_Control ? QChar(u' ') : c;
    }
    return out;
}

// Comment text cannot hold a closing brace; it is written full-width.
QString commentText(const QString& text) {
    QString out = text;
    out.replace(u'}', u'\uff5d');
    return out;
}

bool isReservedTag(const QString& name) {
    return name.compare(u"Game", Qt::CaseInsensitive) == 0 ||
           name.compare(u"FEN", Qt::CaseInsensitive) == 0 ||
           name.compare(u"Result", Qt::CaseInsensitive) == 0;
}

// Movetext lines of at most this many characters, where the words allow.
constexpr qsizetype kLineWidth = 80;

class MovetextWriter {
  public:
    void word(const QString& w) {
        if (!line_.isEmpty() && line_.size() + 1 + w.size() > kLineWidth) flush();
        if (!line_.isEmpty()) line_ += u' ';
        line_ += w;
    }
    QString finish() {
        flush();
        return text_;
    }

  private:
    void flush() {
        if (line_.isEmpty()) return;
        text_ += line_ + u'\n';
        line_.clear();
    }
    QString text_, line_;
};

}  // namespace

QString WritePgn(const PgnGame& game, Notation notation) {
    QString out;
    const auto tag = [&out](const QString& name, const QString& value) {
        out += QStringLiteral("[%1 \"%2\"]\n").arg(name, escapedTagValue(value));
    };
    tag(QStringLiteral("Game"), QStringLiteral("Chinese Chess"));
    for (const PgnTag& t : game.tags)
        if (!isReservedTag(t.name)) tag(t.name, t.value);
    tag(QStringLiteral("Result"), game.result);
    if (!(game.start == Position()))
        tag(QStringLiteral("FEN"), QString::fromStdString(PositionToFen(game.start)));
    out += u'\n';

    MovetextWriter text;
    std::size_t nextComment = 0;
    const auto commentsAt = [&](int ply) {
        bool any = false;
        for (; nextComment < game.comments.size() && game.comments[nextComment].ply <= ply;
             ++nextComment) {
            text.word(u'{' + commentText(game.comments[nextComment].text) + u'}');
            any = true;
        }
        return any;
    };
    Position position = game.start;
    bool numberNext = true;  // black's move after a comment (or first) carries "N..."
    commentsAt(0);
    const int blackFirst = game.start.toMove() == Side::Black ? 1 : 0;
    for (std::size_t k = 0; k < game.moves.size(); ++k) {
        const Move& move = game.moves[k];
        const int number = (int(k) + blackFirst) / 2 + 1;
        QString w;
        if (position.toMove() == Side::Red)
            w = QString::number(number) + u'.' + u' ';
        else if (numberNext)
            w = QString::number(number) + QStringLiteral("... ");
        w += WriteMoveText(position, move, notation);
        text.word(w);
        position.make(move);
        numberNext = commentsAt(int(k) + 1);
    }
    // Comments the moves never reached stay at the end.
    commentsAt(int(game.moves.size()) + std::numeric_limits<int>::max() / 2);
    text.word(game.result.isEmpty() ? QStringLiteral("*") : game.result);
    return out + text.finish();
}

}  // namespace xq
