#include "replay/NotationReader.h"

#include <QStringList>
#include <array>
#include <cstdlib>
#include <vector>

#include "board/Rules.h"

namespace xq {

namespace {

struct KindNames {
    const char16_t* names;
    int blackFirst;
    int count;
};
// Both characters of a kind are accepted for either side; the slots are in search order.
constexpr std::array<KindNames, 7> kKinds = {{
    {u"将帅", 0, 1},
    {u"士仕", 1, 2},
    {u"象相", 3, 2},
    {u"马", 5, 2},
    {u"车", 7, 2},
    {u"炮砲", 9, 2},
    {u"卒兵", 11, 5},
}};

const KindNames* kindByName(QChar name) {
    for (const KindNames& k : kKinds)
        for (const char16_t* c = k.names; *c; ++c)
            if (name == QChar(*c)) return &k;
    return nullptr;
}

int firstSlot(const KindNames& kind, bool black) { return kind.blackFirst + (black ? 0 : 16); }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A number character of the line: black writes digits, red Chinese numerals.
int numberOf(QChar c, bool black) {
    if (black) return isDigit(c) ? c.digitValue() : -999;
    return NumeralValue(QString(c));
}

int columnOfFile(int file, bool black) { return black ? file - 1 : 9 - file; }
int fileOfColumn(int col, bool black) { return black ? col + 1 : 9 - col; }

// The target of the mover for the line's direction and number; nothing when faulty.
bool target(const Board& board, int mover, QChar direction, int n, int fromFile, bool black,
            int& col, int& row) {
    const Man& man = board.man(mover);
    col = man.col;
    row = man.row;
    const bool across = direction == u'平';
    const bool forward = direction == u'进';
    if (!across && !forward && direction != u'退') return false;
    const int s = (black == forward) ? 1 : -1;  // black advances downwards, red upwards
    switch (kindOf(mover)) {
        case Kind::King:
        case Kind::Chariot:
        case Kind::Cannon:
        case Kind::Soldier:
            if (kindOf(mover) == Kind::Soldier && direction == u'退') return false;
            if (across) {
                col = columnOfFile(n, black);
            } else {
                row += s * n;
            }
            break;
        case Kind::Advisor:
        case Kind::Elephant:
        case Kind::Horse: {
            if (across) return false;
            col = columnOfFile(n, black);
            int step = kindOf(mover) == Kind::Advisor ? 1 : 2;
            if (kindOf(mover) == Kind::Horse) {
                const int d = std::abs(fromFile - n);
                if (d != 1 && d != 2) return false;
                step = d == 1 ? 2 : 1;
            }
            row += s * step;
            break;
        }
    }
    return col >= 0 && col < kColumns && row >= 0 && row < kRows;
}

// Whether the handlers would make this move: legal by the rules, or a cannon taking over one
// screen. Used only to choose between pieces a line leaves open.
bool isPlayable(const Board& board, int slot, int col, int row) {
    const int victim = board.FindManAt(col, row);
    if (victim != kNoSlot && colourValue(victim) == colourValue(slot)) return false;
    if (victim != kNoSlot && kindOf(slot) == Kind::Cannon)
        return CountBetween(board, slot, victim) == 1;
    Board trial = board;
    return TryMove(trial, slot, col, row, false, colourValue(slot) == 1 ? kRed : kBlack) ==
           MoveVerdict::Made;
}

struct Resolved {
    int mover = kNoSlot;
    bool ok = false;
    int col = 0;
    int row = 0;
};

Resolved resolve(const Board& board, int mover, const QString& line, bool black, int fromFile) {
    Resolved r;
    r.mover = mover;
    r.ok = target(board, mover, line[2], numberOf(line[3], black), fromFile, black, r.col, r.row);
    return r;
}

// The soldiers of a tandem line, among those on the board: on every file holding enough of the
// side's soldiers the prefix names one; the file where that soldier's move is playable wins,
// else the first such file in slot order.
Resolved tandemSoldier(const Board& board, QChar prefix, const QString& line, bool black) {
    const int first = black ? 11 : 27;
    const int needed = prefix == u'中' ? 3 : 2;
    std::vector<Resolved> options;
    std::array<bool, 5> grouped{};
    for (int i = 0; i < 5; ++i) {
        const int slot = first + i;
        if (grouped[std::size_t(i)] || !board.man(slot).alive) continue;
        std::vector<int> group;
        for (int j = i; j < 5; ++j) {
            const Man& m = board.man(first + j);
            if (m.alive && m.col == board.man(slot).col) {
                group.push_back(first + j);
                grouped[std::size_t(j)] = true;
            }
        }
        if (int(group.size()) < needed) continue;
        int mover = group[0];
        if (prefix == u'中') {
            // The first of the first three that is neither above nor below both others.
            for (int k = 0; k < 3; ++k) {
                const int row = board.man(group[std::size_t(k)]).row;
                int above = 0, below = 0;
                for (int o = 0; o < 3; ++o) {
                    if (o == k) continue;
                    const int other = board.man(group[std::size_t(o)]).row;
                    above += row < other;
                    below += row > other;
                }
                if (above != 2 && below != 2) {
                    mover = group[std::size_t(k)];
                    break;
                }
            }
        } else {
            // Black 前 and red 后 are the largest row, black 后 and red 前 the smallest.
            const bool largest = (prefix == u'前') == black;
            for (int s : group) {
                const int row = board.man(s).row, best = board.man(mover).row;
                if (largest ? row > best : row < best) mover = s;
            }
        }
        const Man& m = board.man(mover);
        options.push_back(resolve(board, mover, line, black, fileOfColumn(m.col, black)));
    }
    if (options.empty()) return {};
    for (const Resolved& r : options)
        if (r.ok && isPlayable(board, r.mover, r.col, r.row)) return r;
    return options.front();
}

}  // namespace

int NumeralValue(const QString& text) {
    static const QString kNumerals = QStringLiteral("零一二三四五六七八九十");
    if (text.size() != 1) return -1;
    return int(kNumerals.indexOf(text[0]));
}

QString ExtractDivide(const QString& sLetter, const QString& sData, int iOrder) {
    if (sData.isEmpty() || iOrder <= 0 || sLetter.isEmpty()) return {};
    if (iOrder > sData.count(sLetter, Qt::CaseInsensitive) + 1) return {};
    const QStringList fields = sData.trimmed().split(sLetter, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (iOrder > fields.size()) return {};
    return fields[iOrder - 1].trimmed();
}

int FindTandemMan(const Board& board, QChar prefix, QChar name, bool black, const QString& line) {
    const KindNames* kind = kindByName(name);
    const bool middle = prefix == u'中';
    if (!middle && (!kind || kind->blackFirst == 0)) return kNoSlot;
    if (!middle && kind->count == 2) {
        // A pair is told apart by rows alone.
        const int a = firstSlot(*kind, black), b = a + 1;
        const int ra = board.man(a).row, rb = board.man(b).row;
        if (ra == rb) return b;
        const bool largest = (prefix == u'前') == black;
        return (largest ? ra > rb : ra < rb) ? a : b;
    }
    return tandemSoldier(board, prefix, line, black).mover;
}

NotationResult ReadNotation(const Board& board, const QString& line) {
    NotationResult result;
    if (line.size() != 4) return result;
    const bool black = isDigit(line[3]);
    const QChar c1 = line[0];
    Resolved r;
    if (c1 == u'前' || c1 == u'后' || c1 == u'中') {
        const KindNames* kind = kindByName(line[1]);
        if (c1 == u'中' || (kind && kind->count == 5)) {
            r = tandemSoldier(board, c1, line, black);
        } else {
            const int mover = FindTandemMan(board, c1, line[1], black, line);
            if (mover == kNoSlot) return result;
            r = resolve(board, mover, line, black, fileOfColumn(board.man(mover).col, black));
        }
    } else {
        const KindNames* kind = kindByName(c1);
        if (!kind) return result;
        const int file = numberOf(line[1], black);
        const int col = columnOfFile(file, black);
        std::vector<Resolved> options;
        for (int i = 0; i < kind->count; ++i) {
            const int slot = firstSlot(*kind, black) + i;
            const Man& m = board.man(slot);
            if (m.alive && m.col == col) options.push_back(resolve(board, slot, line, black, file));
        }
        if (options.empty()) return result;
        // Other programs leave the prefix out when the plain text is clear enough to them: of
        // two pieces on the file, the one that can make the move goes, the lower slot if both.
        r = options.front();
        if (options.size() > 1 && !(r.ok && isPlayable(board, r.mover, r.col, r.row))) {
            for (const Resolved& o : options)
                if (o.ok && isPlayable(board, o.mover, o.col, o.row)) {
                    r = o;
                    break;
                }
        }
    }
    result.mover = r.mover;
    result.ok = r.ok && r.mover != kNoSlot;
    result.col = r.col;
    result.row = r.row;
    return result;
}

}  // namespace xq
