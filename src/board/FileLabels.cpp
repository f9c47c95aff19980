#include "board/FileLabels.h"

#include <array>

namespace xq {

namespace {
const std::array<std::string, 9> kChineseNumerals = {"一", "二", "三", "四", "五",
                                                     "六", "七", "八", "九"};
constexpr int kTopY = 80;
constexpr int kBottomY = 6240;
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
        texts.push_back(
            {kChineseNumerals[static_cast<std::size_t>(redNumber)], 330 + 600 * i, redY, 12});
        texts.push_back({std::to_string(blackNumber + 1), 375 + 600 * i, blackY, 12});
    }
    texts.push_back({kRiverText, 1480, 3120, 16});
    return texts;
}

}  // namespace xq
