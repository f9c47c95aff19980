#pragma once
// Places on the board picture, in twips (1/1440 inch, 15 to the pixel at 96 dots per inch).

#include <optional>

#include "board/Types.h"

namespace xq {

constexpr int kTwipsPerPixel = 15;
constexpr int kBoardWidth = 5700;
constexpr int kBoardHeight = 6555;
constexpr int kGridLeft = 195;  // top-left corner of the piece picture on column 0, row 0
constexpr int kGridTop = 285;
constexpr int kSquareSize = 600;
constexpr int kLargeManSize = 600;  // piece pictures of the two large styles
constexpr int kSmallManSize = 480;  // and of the two small ones

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Top-left corner of the piece picture standing on a square.
constexpr Point ManPlace(int col, int row) {
    return {kGridLeft + kSquareSize * col, kGridTop + kSquareSize * row};
}

// True when the point lies on the playing area of the board.
bool IsOnBoard(Point p);

// The square under a point of the board, or nothing when the point is off the board.
std::optional<Square> SquareAt(Point p);

// True when the point lies inside the picture of a piece (of the given size) standing on the
// square under it; with the small styles the strips right of and below a picture are dead.
bool IsInsideMan(Point p, int manSize);

}  // namespace xq
