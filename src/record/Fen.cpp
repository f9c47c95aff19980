#include "record/Fen.h"

#include <array>
#include <vector>

#include "board/Setup.h"

namespace xq {

namespace {

// The FEN letters of the kinds, in Kind order, as red writes them.
constexpr std::string_view kLetters = "KABNRCP";
constexpr std::array<const char*, 7> kKindNames = {"king",    "advisor", "elephant", "horse",
                                                   "chariot", "cannon",  "soldier"};
constexpr std::array<const char*, 7> kKindPlurals = {"kings",    "advisors", "elephants", "horses",
                                                     "chariots", "cannons",  "soldiers"};

char letterOf(int slot) {
    const char upper = kLetters[std::size_t(kindOf(slot))];
    return SideOf(slot) == Side::Red ? upper : char(upper - 'A' + 'a');
}

// The kind a letter names, either case; the elephant and the horse go by two letters each.
std::optional<Kind> kindOfLetter(char letter) {
    const char upper = letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter;
    if (upper == 'E') return Kind::Elephant;
    if (upper == 'H') return Kind::Horse;
    const std::size_t at = kLetters.find(upper);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<Kind>(at);
}

// 1st, 2nd, 3rd, 4th ... 10th, 11th.
std::string ordinal(int n) {
    const int last = n % 10;
    const bool teen = n % 100 >= 11 && n % 100 <= 13;
    const char* suffix = teen        ? "th"
                         : last == 1 ? "st"
                         : last == 2 ? "nd"
                         : last == 3 ? "rd"
                                     : "th";
    return std::to_string(n) + suffix;
}

std::string rankName(int index) {
    return "the " + ordinal(index + 1) + " rank from the top";
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text's fields as separated by runs of white space.
std::vector<std::string_view> fieldsOf(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSpace(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

std::vector<std::string_view> ranksOf(std::string_view board) {
    std::vector<std::string_view> ranks;
    std::size_t start = 0;
    for (std::size_t slash = board.find('/'); slash != std::string_view::npos;
         slash = board.find('/', start)) {
        ranks.push_back(board.substr(start, slash - start));
        start = slash + 1;
    }
    ranks.push_back(board.substr(start));
    return ranks;
}

struct Placed {
    bool red;
    Kind kind;
    Square square;
};

// The palette index of a side's kind: the slots it may take.
SlotRange slotsOf(const Placed& p) {
    return PaletteSlots(int(p.kind) + (p.red ? 7 : 0));
}

// Reads one rank into `men`; the fault when it is not nine files of known letters and counts.
std::string readRank(std::string_view rank, int row, std::vector<Placed>& men) {
    int col = 0;
    for (const char c : rank) {
        if (c >= '1' && c <= '9') {
            col += c - '0';
            continue;
        }
        const auto kind = kindOfLetter(c);
        if (!kind)
            return rankName(row) + " has '" + std::string(1, c) +
                   "', neither a piece letter nor a count of empty files";
        if (col < kColumns) men.push_back({c >= 'A' && c <= 'Z', *kind, Square{col, row}});
        ++col;
    }
    if (col != kColumns)
        return rankName(row) + " has " + std::to_string(col) + " files, not " +
               std::to_string(kColumns);
    return {};
}

std::string tooMany(const std::vector<Placed>& men) {
    std::array<int, 14> counts{};
    for (const Placed& p : men) ++counts[std::size_t(int(p.kind) + (p.red ? 7 : 0))];
    for (int index = 0; index < kPaletteSize; ++index) {
        const int count = counts[std::size_t(index)];
        const int most = PaletteSlots(index).count;
        if (count <= most) continue;
        const std::string side = index >= 7 ? "red" : "black";
        const std::size_t kind = std::size_t(index % 7);
        return std::to_string(count) + " " + side + " " + kKindPlurals[kind] + ", but a side has " +
               (most == 1 ? std::string("one ") + kKindNames[kind]
                          : std::to_string(most) + " " + kKindPlurals[kind]);
    }
    return {};
}

// Gives every man a slot of its kind. A man on the opening square of one of its kind's slots
// takes that slot, so that the men of a game begun from the opening keep theirs while they stay
// at home; the others take the free slots of their kind in reading order. Slots left over are
// captured and keep their opening squares.
Board assignSlots(const std::vector<Placed>& men) {
    const Board opening;
    Men slots = opening.men();
    for (Man& m : slots) m.alive = false;
    std::vector<bool> placed(men.size(), false);
    const auto take = [&](std::size_t i, int slot) {
        slots[std::size_t(slot)] = Man{true, men[i].square.col, men[i].square.row};
        placed[i] = true;
    };
    for (std::size_t i = 0; i < men.size(); ++i) {
        const int home = opening.FindManAt(men[i].square.col, men[i].square.row);
        const SlotRange range = slotsOf(men[i]);
        if (home >= range.first && home < range.first + range.count) take(i, home);
    }
    for (std::size_t i = 0; i < men.size(); ++i) {
        const SlotRange range = slotsOf(men[i]);
        for (int slot = range.first; !placed[i] && slot < range.first + range.count; ++slot) {
            if (!slots[std::size_t(slot)].alive) take(i, slot);
        }
    }
    Board board;
    board.Lay(slots);
    return board;
}

FenReading refused(std::string fault) {
    return FenReading{std::nullopt, std::move(fault)};
}

}  // namespace

std::string PositionToFen(const Position& position) {
    std::string fen;
    for (int row = 0; row < kRows; ++row) {
        if (row > 0) fen += '/';
        int empty = 0;
        for (int col = 0; col < kColumns; ++col) {
            const int slot = position.at(Square{col, row});
            if (slot == kNoSlot) {
                ++empty;
                continue;
            }
            if (empty > 0) fen += char('0' + empty);
            empty = 0;
            fen += letterOf(slot);
        }
        if (empty > 0) fen += char('0' + empty);
    }
    fen += position.toMove() == Side::Red ? " w" : " b";
    fen += " - - 0 1";
    return fen;
}

FenReading PositionFromFen(std::string_view fen) {
    const std::vector<std::string_view> fields = fieldsOf(fen);
    if (fields.empty()) return refused("the FEN is empty");

    const std::vector<std::string_view> ranks = ranksOf(fields[0]);
    if (ranks.size() != std::size_t(kRows))
        return refused("the board has " + std::to_string(ranks.size()) + " ranks, not " +
                       std::to_string(kRows));
    std::vector<Placed> men;
    for (int row = 0; row < kRows; ++row) {
        const std::string fault = readRank(ranks[std::size_t(row)], row, men);
        if (!fault.empty()) return refused(fault);
    }

    Side toMove = Side::Red;
    if (fields.size() > 1) {
        const std::string_view side = fields[1];
        if (side == "b")
            toMove = Side::Black;
        else if (side != "w" && side != "r")
            return refused("the side to move is '" + std::string(side) +
                           "', not w (or r) for red or b for black");
    }

    if (const std::string fault = tooMany(men); !fault.empty()) return refused(fault);
    const Board board = assignSlots(men);
    if (const std::string fault = PositionFault(board.PositionString()); !fault.empty())
        return refused(fault);
    return FenReading{Position(board, toMove), {}};
}

}  // namespace xq
