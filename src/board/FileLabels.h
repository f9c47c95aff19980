#pragma once
// The file numbers along both edges and the river text, as drawn on the board picture.

#include <string>
#include <vector>

namespace xq {

// A text's box is one em (pointSize * 20 twips) tall; a Chinese character is one em wide and
// a digit half of one.
struct BoardText {
    std::string text;  // UTF-8
    int x = 0;         // top-left corner, twips on the board picture
    int y = 0;
    int pointSize = 12;
    friend bool operator==(const BoardText&, const BoardText&) = default;
};

inline const std::string kRiverText = "楚 河      汉 界";

// Red's files are numbered 一..九 from red's right hand and black's 1..9 from black's right
// hand, each centred over its file in the strip along its own edge, clear of the large
// pieces on the back rows; the river text comes last.
std::vector<BoardText> SignSideTexts(bool turned);

}  // namespace xq
