#include "record/Notation.h"

#include <algorithm>
#include <cstdlib>

namespace xq {

namespace {

bool validSlot(int slot) {
    return slot >= 0 && slot < kSlotCount;
}

bool isRed(int slot) {
    return slot > 15;
}

// Red writes numbers as Chinese numerals, black as ASCII digits; both only ever need 1..9.
QString numberText(int n, bool red) {
    static const QString redNumerals = "一二三四五六七八九";
    if (n < 1 || n > 9) return {};
    return red ? QString(redNumerals[n - 1]) : QString::number(n);
}

int digitCount(int n) {
    return static_cast<int>(QString::number(n).size());
}

}  // namespace

bool TestTandem(const Board& board, int slot, std::vector<int>& sameName) {
    if (!validSlot(slot) || slot == kBlackKing || slot == kRedKing) return false;
    const Man& mover = board.man(slot);
    if (!mover.alive) return false;
    sameName.clear();

    if (kindOf(slot) != Kind::Soldier) {
        // Pairs are (1,2), (3,4), ... within each side, so the odd member's partner follows it.
        const int partner = slot % 2 == 1 ? slot + 1 : slot - 1;
        const Man& other = board.man(partner);
        if (!other.alive || other.col != mover.col) return false;
        sameName.push_back(std::min(slot, partner));
        sameName.push_back(std::max(slot, partner));
        return true;
    }

    const int first = isRed(slot) ? 27 : 11;
    for (int s = first; s < first + 5; ++s) {
        const Man& m = board.man(s);
        if (m.alive && m.col == mover.col) sameName.push_back(s);
    }
    if (sameName.size() > 1) return true;
    sameName.clear();
    return false;
}

QString TandemRank(const Board& board, int slot, const std::vector<int>& sameName) {
    if (!validSlot(slot) || sameName.size() < 2 || sameName.size() > 5) return "No";
    const int row = board.man(slot).row;
    bool anyLower = false, anyHigher = false;
    for (int s : sameName) {
        if (!validSlot(s)) continue;
        anyLower = anyLower || board.man(s).row > row;
        anyHigher = anyHigher || board.man(s).row < row;
    }
    if (!anyLower) return "Big";
    if (!anyHigher) return "Little";
    return "Middle";
}

void SetTandemPrefix(const Board& board, int slot, const std::vector<int>& sameName,
                     QString& prefix) {
    const QString rank = TandemRank(board, slot, sameName);
    if (rank == "Middle") {
        prefix = "中";
        return;
    }
    if (rank != "Big" && rank != "Little") return;
    // 前 is the piece nearest the opponent: the highest on screen for the side at the bottom.
    const bool atBottom = isRed(slot) != board.IsBoardTurned();
    const bool highest = rank == "Little";
    prefix = highest == atBottom ? "前" : "后";
}

QString ManName(int slot) {
    static const QString names = "将士士象象马马车车砲砲卒卒卒卒卒帅仕仕相相马马车车炮炮兵兵兵兵兵";
    if (!validSlot(slot)) return {};
    return QString(names[slot]);
}

QString FileNumber(int col, bool red, bool turned) {
    if (col < 0 || col >= kColumns) return {};
    // Each side counts from its own right hand; red's right is screen-right when red is below.
    const bool fromScreenRight = red != turned;
    return numberText(fromScreenRight ? kColumns - col : col + 1, red);
}

namespace {

// One numeral of the notation: 一..九 for red, 1..9 for black; a null character out of range.
QChar numeral(int n, bool red) {
    static constexpr char16_t kRed[] = u"一二三四五六七八九";
    if (n < 1 || n > 9) return {};
    return red ? QChar(kRed[n - 1]) : QChar(u'0' + n);
}

QChar fileNumeral(int col, bool red, bool turned) {
    if (col < 0 || col >= kColumns) return {};
    const bool fromScreenRight = red != turned;
    return numeral(fromScreenRight ? kColumns - col : col + 1, red);
}

}  // namespace

// Written a character at a time: a move is written for every ply of every game replayed.
QString MoveText(const Board& board, int slot, int fc, int fr, int tc, int tr, bool tandem,
                 const QString& prefix) {
    static constexpr char16_t kNames[] =
        u"将士士象象马马车车砲砲卒卒卒卒卒帅仕仕相相马马车车炮炮兵兵兵兵兵";
    if (!validSlot(slot)) return {};
    const bool red = isRed(slot);
    const bool turned = board.IsBoardTurned();
    const QChar name(kNames[slot]);

    QChar direction(u'平');
    if (fr != tr) {
        const bool up = tr < fr;
        // Going up the screen is forward for the side shown at the bottom.
        const bool atBottom = red != turned;
        direction = QChar(up == atBottom ? u'进' : u'退');
    }

    const Kind kind = kindOf(slot);
    // Advisors, elephants and horses move slantwise, so their landing file says where they went.
    const bool slantwise = kind == Kind::Advisor || kind == Kind::Elephant || kind == Kind::Horse;
    const QChar last =
        fr != tr && !slantwise ? numeral(std::abs(fr - tr), red) : fileNumeral(tc, red, turned);

    QString text;
    text.reserve(4);
    if (tandem)
        text.append(prefix).append(name);
    else
        text.append(name).append(fileNumeral(fc, red, turned));
    text.append(direction);
    if (!last.isNull()) text.append(last);
    // A square off the board has no number: the text is shorter, as it always was.
    text.remove(QChar(u'\0'));
    return text;
}

QString MoveEntry(const QString& moveText, int slot, int plyCount) {
    if (!validSlot(slot)) return {};
    if (!isRed(slot)) return moveText + QLatin1String("\r\n");
    return QString::number((plyCount + 1) / 2) + QLatin1Char('.') + moveText + QLatin1String("  ");
}

int RecordCutLength(int pliesTakenBack, int plyCountAfter) {
    const int removedRedMove = (plyCountAfter + 1) / 2 + 1;
    if (pliesTakenBack == 1) return plyCountAfter % 2 == 1 ? 6 : 7 + digitCount(removedRedMove);
    if (pliesTakenBack == 2) return 13 + digitCount(removedRedMove);
    return 0;
}

QString RecordHeader(const QString& red, const QString& black) {
    return QLatin1Char('[') + red + QStringLiteral(" vs ") + black + QStringLiteral("]\r\n");
}

}  // namespace xq
