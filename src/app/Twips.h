#pragma once
// The window is laid out in twips; Qt places widgets in device-independent pixels, 15 twips
// each, and scales those for high-DPI screens itself.

#include <QRect>
#include <QWidget>

#include "board/Geometry.h"

namespace xq {

constexpr int Px(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

inline QRect TwipRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

inline void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipRect(left, top, width, height));
}

// Places a widget that keeps its natural size (labels, option buttons).
inline void MoveTwips(QWidget* w, int left, int top) {
    w->adjustSize();
    w->move(Px(left), Px(top));
}

}  // namespace xq
