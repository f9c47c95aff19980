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

// Top-left corner of a square: the cell a large piece picture fills, and the place the
// selection frames are kept at.
constexpr Point ManPlace(int col, int row) {
    return {kGridLeft + kSquareSize * col, kGridTop + kSquareSize * row};
}

// The intersection of a square's lines, in the middle of its cell.
constexpr Point Intersection(int col, int row) {
    const Point corner = ManPlace(col, row);
    return {corner.x + kSquareSize / 2, corner.y + kSquareSize / 2};
}

// Top-left corner of a piece picture of the given size (twips square) standing on a square:
// every picture is centred on its intersection, a small one 60 twips inside the cell.
constexpr Point ManPicturePlace(int col, int row, int manSize) {
    const Point corner = ManPlace(col, row);
    const int inset = (kSquareSize - manSize) / 2;
    return {corner.x + inset, corner.y + inset};
}

// True when the point lies on the playing area of the board.
bool IsOnBoard(Point p);

// The square under a point of the board, or nothing when the point is off the board.
std::optional<Square> SquareAt(Point p);

// True when the point lies inside the picture of a piece (of the given size) standing on the
// square under it; with the small styles the strips around the centred picture are dead.
bool IsInsideMan(Point p, int manSize);

}  // namespace xq
