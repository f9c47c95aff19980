// The evaluation graph: the marks of plies that lost ground, the columns of the plies, and the
// picture itself sampled pixel by pixel.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>

#include "graph/GameGraph.h"

namespace {

using xq::MoveMark;
using xq::PlyEvaluation;
using xq::Side;
using Series = std::vector<std::optional<PlyEvaluation>>;

// Evaluations with only a centipawn score, or only a mate distance; the score comes first, as the
// failure message below reads them.
PlyEvaluation cp(int centipawns) {
    return {centipawns, std::nullopt};
}
PlyEvaluation mate(int moves) {
    return {std::nullopt, moves};
}

TEST(GameGraph, RedCentipawnsPutsMatesBeyondEveryScoreNearestFirst) {
    struct Case {
        PlyEvaluation evaluation;
        std::optional<int> expected;
    };
    // Mates map to plus or minus 10000 - n: mate(3) gives 9997 and mate(-1) gives -9999, beyond
    // any score; a mate on the board gives 10000 for the winner, and no evaluation or mate(0)
    // gives nothing.
    const Case cases[] = {
        {cp(37), 37},
        {cp(-412), -412},
        {mate(3), 10000 - 3},
        {mate(-1), -(10000 - 1)},
        {{250, 4}, 10000 - 4},  // the mate counts, not the score beside it
        {{}, std::nullopt},
        {mate(0), std::nullopt},
        {xq::MatedOnBoard(Side::Black), 10000},
        {xq::MatedOnBoard(Side::Red), -10000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xq::RedCentipawns(c.evaluation), c.expected)
            << c.evaluation.centipawns.value_or(-1) << " " << c.evaluation.mateIn.value_or(-1);
    // A nearer mate lies further out, so red's mate in 2 outranks its mate in 7.
    EXPECT_GT(*xq::RedCentipawns(mate(2)), *xq::RedCentipawns(mate(7)));
    EXPECT_LT(*xq::RedCentipawns(mate(-2)), *xq::RedCentipawns(mate(-7)));
}

TEST(GameGraph, MarksPliesByHowMuchTheMoverLost) {
    const std::optional<PlyEvaluation> none;
    struct Case {
        const char* name;
        std::optional<PlyEvaluation> start;
        Series after;
        std::vector<Side> movers;
        std::vector<MoveMark> expected;
    };
    constexpr Side R = Side::Red, B = Side::Black;
    // In the ten-pawn case the expected marks make 2000 to 1200 no loss and 1200 to 800, a 400
    // drop, only a mistake.
    constexpr MoveMark N = MoveMark::None, M = MoveMark::Mistake, X = MoveMark::Blunder;
    // Red's case sets the limits: a drop of 149 centipawns is no mark, 150 and 299 are mistakes,
    // 300 is a blunder; for black the same sizes count as rises.
    const Case cases[] = {
        {"a quiet game: small swings either way and gains",
         cp(20),
         {cp(40), cp(-60), cp(-100), cp(49), cp(-100), cp(30)},
         {R, B, R, B, R, B},
         {N, N, N, N, N, N}},
        {"red's drops: 1.49, 1.5, 2.99 and 3 pawns",
         cp(0),
         {cp(-149), cp(0), cp(-150), cp(0), cp(-299), cp(0), cp(-300)},
         {R, R, R, R, R, R, R},
         {N, N, M, N, M, N, X}},
        {"black's drops go upwards, and the same rise is no loss for red",
         cp(-50),
         {cp(250), cp(250), cp(-50), cp(250), cp(50), cp(200)},
         {B, R, B, R, R, B},
         {X, N, N, N, M, M}},
        {"a nearer or farther mate for the same side is no loss",
         mate(5),
         {mate(3), mate(8), mate(-6), mate(-2), mate(4), mate(-3)},
         {R, R, B, B, R, R},
         {N, N, N, N, N, X}},
        {"beyond ten pawns nothing is lost, but a won game turned into a mate is",
         cp(2000),
         {cp(1200), cp(800), mate(-2), cp(-1500), mate(1)},
         {R, R, R, B, R},
         {N, M, X, N, N}},
        {"a mate on the board ends a won game for the winner",
         mate(1),
         {xq::MatedOnBoard(B)},
         {R},
         {N}},
        {"no mark without an evaluation on either side",
         none,
         {cp(-500), none, cp(-500), PlyEvaluation{}, cp(500), mate(0), cp(-800)},
         {R, B, R, B, R, B, R},
         {N, N, N, N, N, N, N}},
        {"marks stop where the movers stop", cp(0), {cp(-500), cp(-500)}, {R}, {X, N}},
    };
    // Each case is checked on the whole series and then ply by ply against the ply before or
    // start; the loop stops at the shorter list, so the last case's second ply gets None only as a
    // whole.
    for (const Case& c : cases) {
        EXPECT_EQ(xq::MarkMistakes(c.after, c.start, c.movers), c.expected) << c.name;
        for (std::size_t i = 0; i < c.after.size() && i < c.movers.size(); ++i)
            EXPECT_EQ(xq::MarkMove(i == 0 ? c.start : c.after[i - 1], c.after[i], c.movers[i]),
                      c.expected[i])
                << c.name << " ply " << i;
    }
    // An empty series yields no marks even with a start evaluation.
    EXPECT_TRUE(xq::MarkMistakes({}, cp(0), {}).empty());
}

TEST(GameGraph, EveryPlyOwnsAnEqualColumn) {
    const QRectF area(10, 5, 300, 120);
    struct Case {
        double x;
        int plyCount;
        int expected;
    };
    // The area spans x 10 to 310, so 30 plies get 10-pixel columns: x 20 starts ply 1, x 160 falls
    // in ply 15; points outside clamp to the first or last ply, and no plies gives -1.
    const Case cases[] = {
        {10, 30, 0},
        {19.99, 30, 0},
        {20, 30, 1},
        {309.99, 30, 29},
        {310, 30, 29},
        {-50, 30, 0},
        {900, 30, 29},
        {160, 30, 15},
        {10 + 300.0 / 7 - 0.01, 7, 0},
        {10 + 300.0 / 7 + 0.01, 7, 1},
        {10, 1, 0},
        {310, 1, 0},
        {150, 0, -1},
        {-5, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xq::PlyAtX(c.x, area, c.plyCount), c.expected)
            << "x " << c.x << " of " << c.plyCount;

    // Plies are placed at column centres: ply 0 of 30 at 10 + 5, ply 29 at 10 + 290 + 5, a lone
    // ply at the middle, 160.
    EXPECT_DOUBLE_EQ(xq::XOfPly(0, area, 30), 15);
    EXPECT_DOUBLE_EQ(xq::XOfPly(29, area, 30), 305);
    EXPECT_DOUBLE_EQ(xq::XOfPly(0, area, 1), 160);
    // Centres map back to their own ply also for counts that do not divide 300 evenly, including
    // 1000 columns under a pixel wide.
    for (const int count : {1, 2, 7, 30, 301, 1000})
        for (int ply = 0; ply < count; ++ply)
            ASSERT_EQ(xq::PlyAtX(xq::XOfPly(ply, area, count), area, count), ply)
                << ply << " of " << count;
}

// Colour tests with wide margins; each checks only which channel dominates or how bright the pixel
// is.
bool reddish(QColor c) {
    return c.red() > c.green() + 60 && c.red() > c.blue() + 60;
}
bool dark(QColor c) {
    return std::max({c.red(), c.green(), c.blue()}) < 110;
}
bool light(QColor c) {
    return std::min({c.red(), c.green(), c.blue()}) > 200;
}
bool blunderRed(QColor c) {
    return c.red() > 190 && c.green() < 50 && c.blue() < 50;
}
bool orange(QColor c) {
    return c.red() > 200 && c.green() > 110 && c.green() < 200 && c.blue() < 80;
}
bool markerBlue(QColor c) {
    return c.blue() > c.red() + 80 && c.blue() > c.green() + 40;
}

// Whether some pixel of the image's column x satisfies `test`.
template <class Test>
bool columnHas(const QImage& image, double x, Test test) {
    // The column read is int(x), so a fractional centre is truncated to its pixel, as the
    // single-pixel samples below read it.
    for (int y = 0; y < image.height(); ++y)
        if (test(image.pixelColor(int(x), y))) return true;
    return false;
}

TEST(GameGraph, PaintsRedAboveBlackBelowWithTheMarksAndTheCurrentPly) {
    // Ten plies of red ahead by four pawns, two of red mating, eight of black ahead by four.
    Series series;
    for (int i = 0; i < 10; ++i) series.push_back(cp(400));
    series.push_back(mate(3));
    series.push_back(mate(2));
    for (int i = 0; i < 8; ++i) series.push_back(cp(-400));
    std::vector<MoveMark> marks(series.size(), MoveMark::None);
    // Ply 3 gets a mistake and ply 15, among black's plies, a blunder; the render call below makes
    // ply 6 current.
    marks[3] = MoveMark::Mistake;
    marks[15] = MoveMark::Blunder;
    const int count = int(series.size());
    const QSize size(300, 120);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    // Red's half lies above this row and black's below, so samples at middle - 8 and middle + 8
    // tell the halves apart.
    const int middle = size.height() / 2;
    const auto x = [&](int ply) { return xq::XOfPly(ply, area, count); };

    const QImage image = xq::RenderGameGraph(size, series, marks, 6);
    ASSERT_EQ(image.size(), size);
    for (const int ply : {1, 8}) {
        EXPECT_TRUE(reddish(image.pixelColor(int(x(ply)), middle - 8))) << ply;
        EXPECT_TRUE(light(image.pixelColor(int(x(ply)), middle + 8))) << ply;
        // Four pawns reach well short of the top.
        EXPECT_TRUE(light(image.pixelColor(int(x(ply)), 12))) << ply;
    }
    for (const int ply : {13, 17}) {
        EXPECT_TRUE(dark(image.pixelColor(int(x(ply)), middle + 8))) << ply;
        EXPECT_TRUE(light(image.pixelColor(int(x(ply)), middle - 8))) << ply;
    }
    // A mate fills red's half up to the edge.
    EXPECT_TRUE(reddish(image.pixelColor(int(x(10)), 12)));

    EXPECT_TRUE(columnHas(image, x(15), blunderRed));
    EXPECT_TRUE(columnHas(image, x(3), orange));
    // Unmarked columns, a mate among them, show neither mark colour.
    for (const int ply : {1, 8, 10, 17}) {
        EXPECT_FALSE(columnHas(image, x(ply), blunderRed)) << ply;
        EXPECT_FALSE(columnHas(image, x(ply), orange)) << ply;
    }

    // The marker runs the whole height at the current ply and nowhere else.
    for (const int y : {2, middle + 30})
        EXPECT_TRUE(markerBlue(image.pixelColor(int(x(6)), y))) << y;
    EXPECT_FALSE(columnHas(image, x(7), markerBlue));
    // Passing -1 draws no marker, and ply 6 then shows its ordinary red fill.
    const QImage unmarked = xq::RenderGameGraph(size, series, marks, -1);
    EXPECT_FALSE(columnHas(unmarked, x(6), markerBlue));
    EXPECT_TRUE(reddish(unmarked.pixelColor(int(x(6)), middle - 8)));
}

// A ply without an evaluation leaves its column empty; its neighbours are still drawn.
TEST(GameGraph, APlyWithoutAnEvaluationLeavesAGap) {
    // Five plies over 250 pixels give 50-pixel columns; ply 2 has no evaluation.
    const Series series = {cp(500), cp(500), std::nullopt, cp(500), cp(-500)};
    const QSize size(250, 100);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    const QImage image = xq::RenderGameGraph(size, series, {}, -1);
    const auto at = [&](int ply, int dy) {
        return image.pixelColor(int(xq::XOfPly(ply, area, 5)), size.height() / 2 + dy);
    };
    EXPECT_TRUE(reddish(at(1, -10)));
    // The gap stays light although its neighbours on both sides are filled red.
    EXPECT_TRUE(light(at(2, -10)));
    EXPECT_TRUE(reddish(at(3, -10)));
    EXPECT_TRUE(dark(at(4, 10)));
}

}  // namespace
