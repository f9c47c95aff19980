// The pictures drawn in code and the board view that shows them: caption contrast on the
// button faces, the marks around pieces, the board at any size, and dragging a piece.

#include "app/Art.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/BoardView.h"
#include "app/BuiltInPictures.h"
#include "app/MainWindow.h"
#include "app/MoveListView.h"
#include "app/PressLabel.h"
#include "play/GameState.h"
#include "play/Table.h"
#include "support/Recorders.h"

namespace xq {
namespace {

// A colour as the window system stores it, 0x00BBGGRR.
QColor fromStored(Colour c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TEST(Art, ContrastRatioFollowsTheRelativeLuminances) {
    struct Case {
        QColor a, b;
        double ratio;
    };
    const Case cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(200, 40, 90), QColor(200, 40, 90), 1.0},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},  // the grey that just passes 4.5:1
        {QColor(255, 0, 0), Qt::white, 4.0},
        {QColor(0, 0, 255), Qt::black, 2.44},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(art::contrastRatio(c.a, c.b), c.ratio, 0.01)
            << c.a.name().toStdString() << " on " << c.b.name().toStdString();
}

// Every pixel of a face where its caption lies (the middle band, clear of the rounded ends)
// against the caption colour.
double worstCaptionContrast(const QPixmap& face, const QColor& caption) {
    const QImage img = face.toImage().convertToFormat(QImage::Format_ARGB32);
    double worst = 21.0;
    for (int y = int(img.height() * 0.2); y < int(std::ceil(img.height() * 0.8)); ++y)
        for (int x = img.width() / 10; x < img.width() * 9 / 10; ++x)
            worst = std::min(worst, art::contrastRatio(caption, img.pixelColor(x, y)));
    return worst;
}

struct CaptionCase {
    std::string name;
    QColor caption;
};

std::vector<CaptionCase> captionCases(bool pressed) {
    std::vector<CaptionCase> cases;
    for (std::size_t i = 0; i < kSideButtonColours.size(); ++i) {
        const Colour c = pressed ? kSideButtonColours[i] ^ 0xFFFFFFu : kSideButtonColours[i];
        cases.push_back({"button " + std::to_string(i) + (pressed ? " pressed" : ""),
                         fromStored(c & 0xFFFFFFu)});
    }
    return cases;
}

void expectReadableFaces(const std::vector<CaptionCase>& cases) {
    for (const CaptionCase& c : cases) {
        const QColor face = art::buttonFaceColour(c.caption);
        EXPECT_GE(art::contrastRatio(c.caption, face), 3.0) << c.name;
        for (const QSize size : {QSize(85, 26), QSize(170, 52), QSize(120, 30)}) {
            for (qreal dpr : {1.0, 2.0}) {
                const QPixmap pixmap = art::buttonFace(size, dpr, c.caption);
                EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), size) << c.name;
                EXPECT_GE(worstCaptionContrast(pixmap, c.caption), 3.0)
                    << c.name << " on the drawn face " << size.width() << "x" << size.height()
                    << " @" << dpr;
            }
        }
    }
}

TEST(Art, EveryCaptionColourReadsAtLeastThreeToOneOnItsFace) {
    expectReadableFaces(captionCases(false));
}

TEST(Art, EveryPressedCaptionColourReadsAtLeastThreeToOneOnItsFace) {
    expectReadableFaces(captionCases(true));
}

TEST(Art, LightCaptionsGetDarkFacesAndDarkCaptionsLightOnes) {
    // Yellow, magenta, white and green stand on dark walnut, the others on light boxwood.
    const bool darkFace[kSideButtonCount] = {true, false, true,  false, true,
                                             true, false, false, false, false};
    const std::vector<CaptionCase> captions = captionCases(false);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const QColor face = art::buttonFaceColour(captions[i].caption);
        const bool dark = art::contrastRatio(face, Qt::white) > art::contrastRatio(face, Qt::black);
        EXPECT_EQ(dark, darkFace[i]) << captions[i].name;
        // Both materials are warm woods.
        EXPECT_GE(face.red(), face.green()) << captions[i].name;
        EXPECT_GE(face.green(), face.blue()) << captions[i].name;
    }
}

// The marks drawn on a transparent picture around a piece box of the given size.
QImage markPicture(void (*paint)(QPainter&, const QRectF&), int size) {
    QImage img(size * 3, size * 3, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paint(p, QRectF(size, size, size, size));
    p.end();
    return img;
}

// The most opaque pixel at a distance from the centre in [from, to).
int strongestAlpha(const QImage& img, double from, double to) {
    const double c = img.width() / 2.0;
    int strongest = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
            if (d >= from && d < to) strongest = std::max(strongest, qAlpha(img.pixel(x, y)));
        }
    }
    return strongest;
}

TEST(Art, TheCheckRingOverAKingStaysOffItsFaceAndTheOtherMarksShow) {
    for (int size : {32, 40, 80}) {
        const QImage ring = markPicture(art::paintCheckRing, size);
        EXPECT_EQ(strongestAlpha(ring, 0, size / 2.0 - 1), 0) << size << ": over the character";
        EXPECT_GT(strongestAlpha(ring, size / 2.0, size / 2.0 + 2), 180) << size;

        const QImage glow = markPicture(art::paintCheckGlow, size);
        EXPECT_GT(strongestAlpha(glow, size / 2.0, size * 0.7), 120) << size << ": beyond the disc";

        struct Mark {
            const char* name;
            void (*paint)(QPainter&, const QRectF&);
        };
        for (const Mark& m :
             {Mark{"from", art::paintMoveFromMark}, Mark{"to", art::paintMoveToMark}}) {
            const QImage img = markPicture(m.paint, size);
            const int strongest = strongestAlpha(img, 0, size);
            EXPECT_GT(strongest, 60) << m.name << " " << size << ": visible";
            EXPECT_LT(strongest, 200) << m.name << " " << size << ": translucent, the board shows";
            EXPECT_EQ(strongestAlpha(img, size * 0.75, size * 2), 0)
                << m.name << " " << size << ": stays on its square";
        }
    }
}

// A board view on a table in local play, red at the bottom and to move.
struct ViewFixture : test::Fixture {
    BoardView view;
    ViewFixture() : Fixture(), view((logonLocal(), table)) {}
    void show(QSize size) {
        view.resize(size);
        view.show();
    }
};

TEST(BoardView, ScalesWithItsWidgetAndMapsClicksBackToTheBoard) {
    struct Case {
        QSize size;
        qreal scale;
        QPointF origin;  // where the board picture's corner lands
    };
    const Case cases[] = {
        {{380, 437}, 1.0, {0, 0}},  {{760, 874}, 2.0, {0, 0}},    {{570, 656}, 1.5, {0, 0}},
        {{500, 437}, 1.0, {60, 0}}, {{380, 600}, 1.0, {0, 81.5}}, {{300, 345}, 0.775, {2.75, 3.25}},
    };
    for (const Case& c : cases) {
        ViewFixture f;
        f.show(c.size);
        SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()));
        EXPECT_DOUBLE_EQ(f.view.boardScale(), c.scale);
        const QPointF corner = f.view.toWidget({0, 0});
        EXPECT_NEAR(corner.x(), c.origin.x(), 0.5);
        EXPECT_NEAR(corner.y(), c.origin.y(), 0.5);
        EXPECT_EQ(f.view.toWidget({kBoardWidth, kBoardHeight}) - corner,
                  QPointF(380 * c.scale, 437 * c.scale));

        QSignalSpy pieces(&f.view, &BoardView::pieceClicked);
        QSignalSpy squares(&f.view, &BoardView::boardClicked);
        const QPoint king = f.view.toWidget(Intersection(4, 9)).toPoint();
        QTest::mouseClick(&f.view, Qt::LeftButton, {}, king);
        ASSERT_EQ(pieces.count(), 1);
        EXPECT_EQ(pieces.at(0).at(0).toInt(), 16);

        // Inside the king's square but outside its small picture, and on an empty square.
        const Point strip{Intersection(4, 9).x + 280, Intersection(4, 9).y};
        QTest::mouseClick(&f.view, Qt::LeftButton, {}, f.view.toWidget(strip).toPoint());
        const QPoint empty = f.view.toWidget(Intersection(4, 4)).toPoint();
        QTest::mouseClick(&f.view, Qt::LeftButton, {}, empty);
        EXPECT_EQ(pieces.count(), 1);
        ASSERT_EQ(squares.count(), 2);
        const Point first = squares.at(0).at(1).value<Point>();
        const Point second = squares.at(1).at(1).value<Point>();
        EXPECT_EQ(SquareAt(first), (Square{4, 9}));
        EXPECT_FALSE(IsInsideMan(first, kSmallManSize));
        EXPECT_EQ(SquareAt(second), (Square{4, 4}));
        EXPECT_NEAR(second.x, Intersection(4, 4).x, kTwipsPerPixel / c.scale);
        EXPECT_NEAR(second.y, Intersection(4, 4).y, kTwipsPerPixel / c.scale);
    }
}

// Mean difference of the colour channels of two equally large images.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int j = 0; j < x.height(); ++j) {
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

QImage grabBoard(Cmd style, QSize size) {
    ViewFixture f;
    f.table.Run(style);
    f.table.PieceClick(26);  // the yellow frame around the red cannon
    f.show(size);
    QImage img = f.view.grab().toImage();
    img.setDevicePixelRatio(1.0);
    return img;
}

TEST(BoardView, TwiceTheSizeIsTheSameBoardOnlySharper) {
    // Both boards brought to half the smaller size, where the half-pixel placement of the
    // one-pixel grid lines at the smaller size no longer counts.
    const QSize half(190, 218);
    auto reduce = [&](const QImage& img) {
        return img.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    for (Cmd style : {Cmd::mnuChessMan1, Cmd::mnuChessMan2}) {
        const QImage twice = grabBoard(style, {760, 874});
        ASSERT_EQ(twice.size(), QSize(760, 874));
        const QImage a = reduce(grabBoard(style, {380, 437}));
        const QImage b = reduce(twice);
        const double same = meanDifference(a, b);
        EXPECT_LT(same, 3.0);
        // Against the board moved by a single pixel the difference is far larger: the check
        // above sees misplaced pieces, texts and frames.
        const QRect inner(0, 0, half.width() - 1, half.height() - 1);
        EXPECT_GT(meanDifference(a.copy(inner.translated(1, 1)), b.copy(inner)), 4 * same);
    }
}

TEST(BoardView, SelectionFramesSurroundTheCentredPiecePictures) {
    struct Case {
        Cmd style;
        QSize size;
        int picture;  // pixels at scale 1
    };
    const Case cases[] = {
        {Cmd::mnuChessMan1, {380, 437}, 32}, {Cmd::mnuChessMan1, {760, 874}, 32},
        {Cmd::mnuChessMan2, {760, 874}, 40}, {Cmd::mnuChessMan3, {570, 656}, 32},
        {Cmd::mnuChessMan0, {380, 437}, 40},
    };
    for (const Case& c : cases) {
        ViewFixture f;
        f.table.Run(c.style);
        f.table.PieceClick(26);  // the yellow frame around the red cannon on (7, 7)
        f.show(c.size);
        const QImage img = f.view.grab().toImage();
        QRect yellow;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                if (qRed(p) > 220 && qGreen(p) > 220 && qBlue(p) < 60) yellow |= QRect(x, y, 1, 1);
            }
        }
        const qreal s = f.view.boardScale();
        const QPointF cross = f.view.toWidget(Intersection(7, 7));
        SCOPED_TRACE(std::to_string(int(c.style)) + " at " + std::to_string(c.size.width()));
        EXPECT_NEAR(yellow.width(), c.picture * s, 1.5);
        EXPECT_NEAR(yellow.height(), c.picture * s, 1.5);
        EXPECT_NEAR(QRectF(yellow).center().x(), cross.x(), 1.0);
        EXPECT_NEAR(QRectF(yellow).center().y(), cross.y(), 1.0);
    }
}

// The mean colour of the pixels at a distance from a point in [from, to).
QColor meanColour(const QImage& img, QPointF centre, double from, double to) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = int(centre.y() - to); y <= int(centre.y() + to); ++y) {
        for (int x = int(centre.x() - to); x <= int(centre.x() + to); ++x) {
            const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            if (d < from || d >= to) continue;
            const QRgb p = img.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

TEST(BoardView, TheLastMoveAndAKingInCheckAreMarkedWithoutHidingTheCharacters) {
    ViewFixture f;
    f.show({760, 874});
    const QImage before = f.view.grab().toImage();
    // The right chariot runs round to (5, 8) and takes the advisor beside the black king.
    f.move(23, 8, 8);
    f.move(7, 8, 1);
    f.move(23, 5, 8);
    f.move(8, 0, 1);
    f.move(23, 5, 0);
    ASSERT_EQ(f.table.board().man(23), (Man{true, 5, 0}));
    ASSERT_TRUE(f.table.view().CheckedKing.has_value());
    const QImage after = f.view.grab().toImage();

    const qreal s = f.view.boardScale();
    const qreal radius = 16 * s;  // the small pieces' discs
    const QPointF king = f.view.toWidget(Intersection(4, 0));
    const QPointF from = f.view.toWidget(Intersection(5, 8));
    // Left of the small picture and its red frame, inside the square.
    const QPointF toEdge = f.view.toWidget(ManPlace(5, 0)) + QPointF(2 * s, 20 * s);

    // Around the king a red glow; its face and character as they were.
    const QColor glow = meanColour(after, king, radius + 1, radius + 4 * s);
    const QColor wood = meanColour(before, king, radius + 1, radius + 4 * s);
    EXPECT_GT(glow.red() - glow.green(), wood.red() - wood.green() + 60);
    const QRect face = QRectF(king - QPointF(11 * s, 11 * s), QSizeF(22 * s, 22 * s)).toRect();
    EXPECT_EQ(after.copy(face), before.copy(face));

    // Where the chariot stood, a faint ring; around it on its new square, a warm tint.
    const QColor ringAfter = meanColour(after, from, 12 * s, 14 * s);
    const QColor ringBefore = meanColour(before, from, 12 * s, 14 * s);
    EXPECT_GT(std::abs(ringAfter.blue() - ringBefore.blue()), 10);
    const QRgb tinted = after.pixel(toEdge.toPoint());
    const QRgb plain = before.pixel(toEdge.toPoint());
    EXPECT_GT(qRed(tinted) - qBlue(tinted), qRed(plain) - qBlue(plain) + 15);
}

struct DragCase {
    std::string name;
    Square from;
    std::vector<QPointF> moves;  // in board pixels from the pressed intersection
    QPointF release;
    std::vector<std::string> clicks;
};

std::string pieceAt(int slot) {
    return "piece " + std::to_string(slot);
}

std::string boardAt(Point p) {
    return "board " + std::to_string(p.x) + "," + std::to_string(p.y);
}

// A point given in board pixels from an intersection.
Point offset(Square square, QPointF d) {
    const Point p = Intersection(square.col, square.row);
    return {p.x + int(d.x() * kTwipsPerPixel), p.y + int(d.y() * kTwipsPerPixel)};
}

TEST(BoardView, ADragIsAClickOnThePieceThenAClickWhereItIsDropped) {
    // The red cannon stands on (7, 7), the black horse (slot 5) on (7, 0).
    const Square cannon{7, 7};
    const DragCase cases[] = {
        {"to an empty square, taken at its intersection",
         cannon,
         {{-20, 0}, {-60, 3}},
         {-118, 17},
         {pieceAt(26), boardAt(Intersection(4, 7))}},
        {"onto a piece, anywhere on its square",
         cannon,
         {{0, -100}},
         {18, -262},
         {pieceAt(26), pieceAt(5)}},
        {"back onto its own square", cannon, {{-40, 0}, {-80, 0}}, {2, 2}, {pieceAt(26)}},
        {"a jitter stays a click", cannon, {{1, 1}, {2, 0}}, {1, 1}, {pieceAt(26)}},
        {"from an empty square, a plain release",
         {4, 4},
         {{-40, 0}, {-80, 40}},
         {-78, 43},
         {boardAt(offset({4, 4}, {-78, 43}))}},
    };
    for (const DragCase& c : cases) {
        ViewFixture f;
        f.show({760, 874});
        SCOPED_TRACE(c.name);
        std::vector<std::string> clicks;
        QObject::connect(&f.view, &BoardView::pieceClicked,
                         [&](int slot, Qt::MouseButton) { clicks.push_back(pieceAt(slot)); });
        QObject::connect(&f.view, &BoardView::boardClicked,
                         [&](Qt::MouseButton, Point p) { clicks.push_back(boardAt(p)); });
        const qreal s = f.view.boardScale();
        ASSERT_EQ(s, 2.0);  // the offsets are whole widget pixels
        const QPointF home = f.view.toWidget(Intersection(c.from.col, c.from.row));
        auto at = [&](QPointF d) { return (home + d * s).toPoint(); };
        QTest::mousePress(&f.view, Qt::LeftButton, {}, home.toPoint());
        for (const QPointF& d : c.moves) QTest::mouseMove(&f.view, at(d));
        QTest::mouseRelease(&f.view, Qt::LeftButton, {}, at(c.release));
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST(BoardView, WhileDraggingThePieceFollowsTheCursorAndLeavesItsSquare) {
    ViewFixture f;
    f.show({380, 437});
    const QPoint home = f.view.toWidget(Intersection(7, 7)).toPoint();
    const QPoint cursor = f.view.toWidget(Intersection(5, 5)).toPoint() + QPoint(7, -9);
    const int r = 9;  // well inside the small piece's disc
    const QRect homeDisc(home - QPoint(r, r), QSize(2 * r, 2 * r));
    const QRect cursorDisc(cursor - QPoint(r, r), QSize(2 * r, 2 * r));

    const QImage before = f.view.grab().toImage();
    QTest::mousePress(&f.view, Qt::LeftButton, {}, home);
    QTest::mouseMove(&f.view, home + QPoint(-20, -20));
    QTest::mouseMove(&f.view, cursor);
    const QImage during = f.view.grab().toImage();
    EXPECT_EQ(during.copy(cursorDisc), before.copy(homeDisc)) << "the piece under the cursor";
    EXPECT_GT(meanDifference(during.copy(homeDisc), before.copy(homeDisc)), 20.0)
        << "its square shows the board";

    QTest::mouseRelease(&f.view, Qt::LeftButton, {}, home);
    const QImage after = f.view.grab().toImage();
    EXPECT_EQ(after.copy(homeDisc), before.copy(homeDisc)) << "back home after the drop";
}

TEST(BoardView, OnlyTheLeftButtonDrags) {
    ViewFixture f;
    f.show({380, 437});
    QSignalSpy pieces(&f.view, &BoardView::pieceClicked);
    QSignalSpy squares(&f.view, &BoardView::boardClicked);
    const QPoint home = f.view.toWidget(Intersection(7, 7)).toPoint();
    const QPoint target = f.view.toWidget(Intersection(4, 7)).toPoint();
    QTest::mousePress(&f.view, Qt::RightButton, {}, home);
    QTest::mouseMove(&f.view, home + QPoint(-40, 0));
    QTest::mouseMove(&f.view, target);
    QTest::mouseRelease(&f.view, Qt::RightButton, {}, target);
    EXPECT_EQ(pieces.count(), 0);
    ASSERT_EQ(squares.count(), 1);
    EXPECT_EQ(squares.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
}

// The largest difference of any channel of any pixel between two pictures; 255 when their sizes
// differ.
int largestDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size()) return 255;
    int most = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Each test has an empty cache of its own, also when the tests run side by side.
class ArtCache : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        saved_ = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home_.path()));
        ASSERT_TRUE(art::CacheFolder().startsWith(home_.path()));
        // What is drawn and kept on disk is seen only without the pictures built in.
        art::UseBuiltInPictures(false);
        art::DropKeptPictures();
    }
    void TearDown() override {
        art::UseBuiltInPictures(true);
        art::DropKeptPictures();
        if (saved_.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", saved_);
    }
    static QString file(const char* name) {
        return art::CacheFolder() + u'/' + QLatin1String(name);
    }
    // The finished piece kept for "style-index-ratio", whatever face drew its character; empty
    // when there is none.
    static QString piece(const char* which) {
        const QStringList found =
            QDir(art::CacheFolder())
                .entryList({QStringLiteral("piece-*-%1.argb").arg(QLatin1String(which))});
        return found.size() == 1 ? art::CacheFolder() + u'/' + found.front() : QString();
    }

  private:
    QTemporaryDir home_;
    QByteArray saved_;
};

// The files kept in the cache, one after the other.
std::string cachedFiles() {
    return QDir(art::CacheFolder()).entryList(QDir::Files).join(u' ').toStdString();
}

// The main window of a local game as a start shows it.
struct StartedWindow {
    test::ScriptedPrompter prompter;
    test::RecordingSound sound;
    Table table{{&prompter, &sound, nullptr, nullptr}, {}};
    MainWindow window{(table.Logon(QStringLiteral("P"), false, QStringLiteral("6112")), table)};
    StartedWindow() { window.show(); }
};

// The pictures the main window's frames ask for: a start's, with every side button pressed once
// and the board turned, by their names.
std::map<QString, QImage> picturesOfAStart() {
    art::DropKeptPictures();
    StartedWindow started;
    Table& table = started.table;
    MainWindow& window = started.window;
    window.grab();
    for (int i = 0; i < kSideButtonCount; ++i) {
        table.ButtonDown(i);
        window.grab();
        table.ButtonUp(i);
    }
    table.TurnBoard();
    window.grab();
    std::map<QString, QImage> pictures;
    for (const auto& [name, picture] : art::keptPictures()) pictures[name] = picture;
    return pictures;
}

// At a pixel ratio of 1 a start, the very first one too, finds every picture it shows built into
// the program: it draws none and writes nothing to the cache. What is built in is, pixel for
// pixel, what the drawing code makes.
TEST_F(ArtCache, AtRatioOneAStartShowsBuiltInPicturesThatAreWhatTheCodeDraws) {
    ASSERT_GT(art::builtInPicturesSize(), 0) << "a build without the built-in pictures";
    art::UseBuiltInPictures(true);
    const std::map<QString, QImage> builtIn = picturesOfAStart();
    EXPECT_EQ(cachedFiles(), "");
    const QStringList names = art::builtInPictureNames();
    for (const auto& [name, picture] : builtIn)
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    // Every kind of picture of the window is among them.
    for (const char* kind :
         {"board/", "piece-", "text-", "cursor-", "button-", "caption-", "replay/"})
        EXPECT_TRUE(std::any_of(builtIn.begin(), builtIn.end(), [&](const auto& picture) {
            return picture.first.startsWith(QLatin1String(kind));
        })) << kind;

    art::UseBuiltInPictures(false);
    const std::map<QString, QImage> drawn = picturesOfAStart();
    EXPECT_NE(cachedFiles(), "");
    for (const auto& [name, picture] : builtIn) {
        const auto it = drawn.find(name);
        ASSERT_NE(it, drawn.end()) << name.toStdString();
        ASSERT_EQ(it->second.size(), picture.size()) << name.toStdString();
        EXPECT_EQ(largestDifference(it->second, picture), 0) << name.toStdString();
    }

    // Every piece set, both cursors and every size of the icon are built in as well.
    art::UseBuiltInPictures(true);
    art::DropKeptPictures();
    ASSERT_TRUE(QDir(art::CacheFolder()).removeRecursively());
    for (int style = 0; style < 4; ++style)
        for (int index = 0; index < 14; ++index) art::piece(style, index, 1.0);
    for (bool red : {true, false}) art::turnCursor(red, 1.0);
    EXPECT_TRUE(art::programIconComplete());
    art::completeProgramIcon();
    EXPECT_EQ(cachedFiles(), "");
    // Another ratio is drawn and kept on disk.
    art::piece(0, 0, 2.0);
    EXPECT_NE(cachedFiles(), "");
}

// The font files this process has opened whose names say they are bold.
std::string boldFacesLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    std::string found;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/fonts/") && line.contains("Bold")) found += line.toStdString() + '\n';
    return found;
}

// The window's first frame, the record pane with the move list too, loads no bold face: the
// side panel's bold captions are pictures built into the program, and the move list's header
// measures its captions in the list's own face.
TEST_F(ArtCache, AStartLoadsNoBoldFace) {
    if (!boldFacesLoaded().empty()) GTEST_SKIP() << "an earlier test in this process loaded one";
    art::UseBuiltInPictures(true);
    StartedWindow started;
    started.table.Run(Cmd::mnuRecord);
    ASSERT_TRUE(started.window.moveList()->isVisible());
    started.window.grab();
    EXPECT_EQ(boldFacesLoaded(), "");
    EXPECT_EQ(cachedFiles(), "");
}

// A caption shows as a plain label of the same font, colour and alignment shows its text, at a
// pixel ratio of 1 and of 2.
TEST_F(ArtCache, ACaptionLooksAsAPlainLabelWould) {
    struct Case {
        const char* text;
        QColor colour;
        bool bold;
        Qt::Alignment alignment;
        qreal dpr;
    };
    const Case cases[] = {
        {"连向", Qt::yellow, true, Qt::AlignCenter, 1.0},
        {"Resign", Qt::white, true, Qt::AlignCenter, 1.0},
        {"悔棋", QColor(192, 64, 0), false, Qt::AlignLeft | Qt::AlignVCenter, 1.0},
        {"提和", Qt::green, true, Qt::AlignCenter, 2.0},
    };
    for (const Case& c : cases) {
        QFont font = QApplication::font();
        font.setPointSizeF(9.75);
        font.setBold(c.bold);
        QLabel plain(QString::fromUtf8(c.text));
        CaptionLabel caption(QString::fromUtf8(c.text));
        QImage shown[2];
        int i = 0;
        for (QLabel* label : std::initializer_list<QLabel*>{&plain, &caption}) {
            label->setFont(font);
            label->setAlignment(c.alignment);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, c.colour);
            label->setPalette(palette);
            label->resize(85, 26);
            QImage img(QSize(85, 26) * c.dpr, QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(c.dpr);
            img.fill(Qt::transparent);
            label->render(&img, {}, {}, QWidget::DrawChildren);
            shown[i++] = img;
        }
        EXPECT_LE(largestDifference(shown[0], shown[1]), 1) << c.text << " @" << c.dpr;
        EXPECT_GT(largestDifference(shown[0], QImage(shown[0].size(), shown[0].format())), 100)
            << "the text is drawn";
    }
}

// The noise textures of other ratios, and the finished pieces of every ratio, are kept on disk
// between runs: read back, they are the pictures that were drawn; another pixel ratio or art
// version is another file.
TEST_F(ArtCache, PicturesAreKeptOnDiskAndReadBack) {
    EXPECT_TRUE(QFileInfo(art::CacheFolder())
                    .fileName()
                    .startsWith(QStringLiteral("art-v%1").arg(art::kArtVersion)));
    const QImage drawn = art::piece(2, 7, 2.0).toImage();
    ASSERT_TRUE(QFile::exists(file("body-2-7-2.0000.argb")));
    const QString whole = piece("2-7-2.0000");
    ASSERT_FALSE(whole.isEmpty());

    art::DropKeptPictures();
    EXPECT_LE(largestDifference(art::piece(2, 7, 2.0).toImage(), drawn), 1);

    // What the files hold is what the next run shows: a black piece or a black body in the
    // red one's place proves that it was read.
    art::piece(2, 0, 2.0);
    const QByteArray redPiece = readAll(whole);
    writeAll(whole, readAll(piece("2-0-2.0000")));
    art::DropKeptPictures();
    EXPECT_GT(largestDifference(art::piece(2, 7, 2.0).toImage(), drawn), 100);
    QFile::remove(whole);
    writeAll(file("body-2-7-2.0000.argb"), readAll(file("body-2-0-2.0000.argb")));
    art::DropKeptPictures();
    EXPECT_GT(largestDifference(art::piece(2, 7, 2.0).toImage(), drawn), 100);
    EXPECT_NE(readAll(whole), redPiece);

    art::piece(2, 7, 3.0);
    EXPECT_TRUE(QFile::exists(file("body-2-7-3.0000.argb")));
    EXPECT_FALSE(piece("2-7-3.0000").isEmpty());
    // A ratio between whole ones, one of the many a resized window passes through, keeps only
    // the texture it is drawn from.
    art::piece(2, 7, 2.275);
    EXPECT_TRUE(piece("2-7-2.2750").isEmpty());
    EXPECT_TRUE(QFile::exists(file("body-2-7-3.0000.argb")));
    art::board(2.0);
    EXPECT_TRUE(QFile::exists(file("wood-0-0-2.0000.argb")));
    EXPECT_TRUE(QFile::exists(file("board-0-0-2.0000.argb")));
    art::board(1.5);
    EXPECT_FALSE(QFile::exists(file("board-0-0-1.5000.argb")));
    art::turnCursor(true, 1.0);
    EXPECT_EQ(
        QDir(art::CacheFolder()).entryList({QStringLiteral("cursor-*-1-0-1.0000.argb")}).size(), 1);

    // The side panel's faces at the window's own size; those of other sizes are drawn anew.
    const QImage face = art::buttonFace(QSize(85, 26), 1.0, QColor(Qt::red)).toImage();
    EXPECT_TRUE(QFile::exists(file("button-ffff0000-85-26-1.0000.argb")));
    art::buttonFace(QSize(90, 28), 1.0, QColor(Qt::red));
    EXPECT_EQ(QDir(art::CacheFolder()).entryList({QStringLiteral("button-*")}).size(), 1);
    art::DropKeptPictures();
    EXPECT_EQ(
        largestDifference(art::buttonFace(QSize(85, 26), 1.0, QColor(Qt::red)).toImage(), face), 0);

    const QImage stop = art::replayIcon(4).pixmap(QSize(33, 33)).toImage();
    for (const char* name : {"replay-4-0-1.0000.argb", "replay-4-0-2.0000.argb"})
        EXPECT_TRUE(QFile::exists(file(name))) << name;
    art::DropKeptPictures();
    EXPECT_EQ(largestDifference(art::replayIcon(4).pixmap(QSize(33, 33)).toImage(), stop), 0);
}

// A file that is not a whole picture of the size the drawing code makes is drawn anew and
// written again: a finished piece, or the body it is drawn on.
TEST_F(ArtCache, ADamagedOrForeignFileIsDrawnAnew) {
    const QImage drawn = art::piece(2, 7, 2.0).toImage();
    art::piece(2, 7, 3.0);
    struct Kept {
        QString path, larger;
    };
    const Kept kinds[] = {{piece("2-7-2.0000"), piece("2-7-3.0000")},
                          {file("body-2-7-2.0000.argb"), file("body-2-7-3.0000.argb")}};
    for (const Kept& kind : kinds) {
        const QByteArray good = readAll(kind.path);
        ASSERT_GT(good.size(), 80 * 80 * 4) << kind.path.toStdString();
        QByteArray flipped = good;
        flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
        struct Case {
            const char* what;
            QByteArray bytes;
        };
        const Case cases[] = {
            {"not a picture", QByteArrayLiteral("not a picture")},
            {"empty", QByteArray()},
            {"cut short", good.left(good.size() - 100)},
            {"longer", good + QByteArray(64, '\0')},
            {"one pixel changed", flipped},
            {"the picture of another size", readAll(kind.larger)},
        };
        for (const Case& c : cases) {
            writeAll(kind.path, c.bytes);
            // A damaged body shows only when the finished piece is drawn anew.
            if (kind.path.contains(QStringLiteral("body-"))) QFile::remove(piece("2-7-2.0000"));
            art::DropKeptPictures();
            EXPECT_LE(largestDifference(art::piece(2, 7, 2.0).toImage(), drawn), 1) << c.what;
            EXPECT_EQ(readAll(kind.path), good)
                << kind.path.toStdString() << ", " << c.what << ": written again";
        }
    }
}

// A new version of the drawing code starts a folder of its own and clears away the old ones.
TEST_F(ArtCache, AnOlderVersionsFolderIsClearedAway) {
    const QDir parent = QFileInfo(art::CacheFolder()).dir();
    // An older version, and this version of other drawing code.
    const QString older[] = {parent.filePath(QStringLiteral("art-v%1").arg(art::kArtVersion - 1)),
                             parent.filePath(QStringLiteral("art-v%1-0").arg(art::kArtVersion))};
    for (const QString& folder : older) {
        ASSERT_TRUE(QDir().mkpath(folder));
        writeAll(folder + QStringLiteral("/wood-0-0-2.0000.argb"), QByteArrayLiteral("old"));
    }
    art::board(2.0);
    EXPECT_TRUE(QFile::exists(file("wood-0-0-2.0000.argb")));
    for (const QString& folder : older)
        EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
}

// The icon draws a size when it is asked for: a window system is offered the small sizes
// until the large ones are drawn or kept in the cache, and then all of them.
TEST_F(ArtCache, TheProgramIconOffersItsLargeSizesOnceDrawn) {
    const QList<QSize> quick = {{16, 16}, {20, 20}, {24, 24}, {32, 32}, {40, 40}, {48, 48}};
    const QList<QSize> all = quick + QList<QSize>{{64, 64}, {96, 96}, {128, 128}, {256, 256}};
    const QIcon icon = art::programIcon();
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), quick);
    EXPECT_FALSE(art::programIconComplete());

    struct Case {
        QSize asked, given;
    };
    const Case cases[] = {
        {{32, 32}, {32, 32}},  {{22, 22}, {22, 22}},     {{64, 64}, {64, 64}},
        {{100, 60}, {60, 60}}, {{512, 512}, {256, 256}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(icon.pixmap(c.asked).size(), c.given)
            << c.asked.width() << "x" << c.asked.height();
        EXPECT_EQ(icon.actualSize(c.asked), c.given);
    }
    // The picture is the red king's stone: red rim, pale face.
    const QImage big = icon.pixmap(QSize(256, 256)).toImage();
    EXPECT_GT(qRed(big.pixel(128, 6)), 2 * qGreen(big.pixel(128, 6)));
    EXPECT_EQ(qAlpha(big.pixel(1, 1)), 0);

    art::completeProgramIcon();
    EXPECT_TRUE(art::programIconComplete());
    EXPECT_EQ(art::programIcon().availableSizes(), all);
    // Kept in the cache, a later run offers them all at once.
    art::DropKeptPictures();
    EXPECT_TRUE(art::programIconComplete());
    EXPECT_EQ(art::programIcon().availableSizes(), all);
    EXPECT_LE(largestDifference(art::programIcon().pixmap(QSize(256, 256)).toImage(), big), 1);
}

}  // namespace
}  // namespace xq
