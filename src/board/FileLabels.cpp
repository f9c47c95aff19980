#include "board/FileLabels.h"

#include <array>

#include "board/Geometry.h"

namespace xq {

namespace {
const std::array<std::string, 9> kChineseNumerals = {"一", "二", "三", "四", "五",
                                                     "六", "七", "八", "九"};
constexpr int kNumeralPoints = 10;
constexpr int kNumeralEm = kNumeralPoints * 20;  // twips: a point is 20 of them

// The numerals sit in the strips between the board's edges and the pictures of the large
// pieces on rows 0 and 9, centred across each strip.
constexpr int kTopStrip = ManPlace(0, 0).y;
constexpr int kBottomStripTop = ManPlace(0, kRows - 1).y + kLargeManSize;
constexpr int kTopY = (kTopStrip - kNumeralEm) / 2;
constexpr int kBottomY = kBottomStripTop + (kBoardHeight - kBottomStripTop - kNumeralEm) / 2;
static_assert(kTopY >= 0 && kTopY + kNumeralEm <= kTopStrip);
static_assert(kBottomY >= kBottomStripTop && kBottomY + kNumeralEm <= kBoardHeight);

// Left edge of a numeral centred over a file: a Chinese numeral is one em wide, a digit half.
constexpr int ChineseX(int col) {
    return Intersection(col, 0).x - kNumeralEm / 2;
}
constexpr int DigitX(int col) {
    return Intersection(col, 0).x - kNumeralEm / 4;
}
}  // namespace

std::vector<BoardText> SignSideTexts(bool turned) {
    std::vector<BoardText> texts;
    texts.reserve(19);
    for (int i = 0; i < 9; ++i) {
        // Red's edge: on a normal board at the bottom, read right to left from red's side.
        const int redNumber = turned ? i : 8 - i;
        const int blackNumber = turned ? 8 - i : i;
        const int redY = turned ? kTopY : kBottomY;
        const int blackY = turned ? kBottomY : kTopY;
        texts.push_back({kChineseNumerals[static_cast<std::size_t>(redNumber)], ChineseX(i), redY,
                         kNumeralPoints});
        texts.push_back({std::to_string(blackNumber + 1), DigitX(i), blackY, kNumeralPoints});
    }
    texts.push_back({kRiverText, 1480, 3120, 16});
    return texts;
}

}  // namespace xq
