/*
 * Turns a point on the board picture into the grid square under it, and tells whether the point
 * falls within the piece picture centred on that square.
 */
#include "board/Geometry.h"

namespace xq {

bool IsOnBoard(Point p) {
    return p.x >= kGridLeft && p.x < kGridLeft + kColumns * kSquareSize && p.y >= kGridTop &&
           p.y < kGridTop + kRows * kSquareSize;
}

std::optional<Square> SquareAt(Point p) {
    if (!IsOnBoard(p)) return std::nullopt;
    return Square{(p.x - kGridLeft) / kSquareSize, (p.y - kGridTop) / kSquareSize};
}

bool IsInsideMan(Point p, int manSize) {
    const auto square = SquareAt(p);
    if (!square) return false;
    // A 480-twip picture is inset 60, so on square (0,0) only x 255..734 and y 345..824 count.
    const Point corner = ManPicturePlace(square->col, square->row, manSize);
    return p.x >= corner.x && p.x < corner.x + manSize && p.y >= corner.y &&
           p.y < corner.y + manSize;
}

}  // namespace xq
