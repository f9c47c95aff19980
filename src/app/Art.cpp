#include "Art.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRecursiveMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "BuiltInPictures.h"

namespace xq::art {

namespace {

// ---------------------------------------------------------------------------
// Small numeric helpers

constexpr double kPi = 3.14159265358979323846;

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

Rgb scale(const Rgb& a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}

Rgb add(const Rgb& a, const Rgb& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

// Stores a colour with coverage alpha into a premultiplied ARGB32 pixel.
QRgb premul(const Rgb& c, double alpha) {
    const double a = clamp01(alpha);
    auto ch = [a](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0) * a)); };
    return qRgba(ch(c.r), ch(c.g), ch(c.b), int(std::lround(a * 255.0)));
}

// Deterministic lattice hash -> [0, 1).
double hash2(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return double(h & 0xffffffu) / double(0x1000000);
}

double valueNoise(double x, double y, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0 - 2.0 * tx);
    ty = ty * ty * (3.0 - 2.0 * ty);
    const double a = hash2(ix, iy, seed), b = hash2(ix + 1, iy, seed);
    const double c = hash2(ix, iy + 1, seed), d = hash2(ix + 1, iy + 1, seed);
    return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

// Fractal noise in [0, 1).
double fbm(double x, double y, int octaves, uint32_t seed) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / norm;
}

// The size in pixels of a picture of the given logical size at the given device pixel ratio.
QSize pixelSize(qreal w, qreal h, qreal dpr) {
    return {int(std::ceil(w * dpr - 1e-6)), int(std::ceil(h * dpr - 1e-6))};
}

// An image of the given logical size at the given device pixel ratio,
// cleared to transparent.
QImage makeImage(qreal w, qreal h, qreal dpr) {
    QImage img(pixelSize(w, h, dpr), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDevicePixelRatio(dpr);
    return img;
}

QPixmap toPixmap(const QImage& img, qreal dpr) {
    QPixmap pm = QPixmap::fromImage(img);
    pm.setDevicePixelRatio(dpr);
    return pm;
}

// Rendering the textured pictures takes a noticeable moment, so each one is
// made once per pixel ratio and kept (as a QImage, which is safe to keep in a
// static container). A board that follows its window's size asks for a new
// ratio at every step of a resize, so the pictures used least recently are
// dropped once the kept ones outgrow a budget.
constexpr qsizetype kCacheBudgetBytes = 64 * 1024 * 1024;

struct CacheEntry {
    QImage image;
    quint64 lastUse = 0;
};

QRecursiveMutex& cacheMutex() {
    static QRecursiveMutex mutex;  // a picture may be made from another kept one
    return mutex;
}

// The kept pictures with the clock of their last use and their size in all, shared by every
// kind of picture.
struct KeptPictures {
    QHash<QString, CacheEntry> entries;
    quint64 clock = 0;
    qsizetype bytes = 0;
};

KeptPictures& kept() {
    static KeptPictures pictures;
    return pictures;
}

template <typename Make>
QImage cached(const QString& key, Make&& make) {
    KeptPictures& k = kept();
    QMutexLocker lock(&cacheMutex());
    const quint64 now = ++k.clock;
    const auto it = k.entries.find(key);
    if (it != k.entries.end()) {
        it->lastUse = now;
        return it->image;
    }
    QImage img = make();
    k.bytes += img.sizeInBytes();
    k.entries.insert(key, CacheEntry{img, now});
    while (k.bytes > kCacheBudgetBytes && k.entries.size() > 1) {
        auto oldest = k.entries.begin();
        for (auto e = k.entries.begin(); e != k.entries.end(); ++e)
            if (e->lastUse < oldest->lastUse) oldest = e;
        k.bytes -= oldest->image.sizeInBytes();
        k.entries.erase(oldest);
    }
    return img;
}

// The noise textures (the wood, the bodies of the pieces, the icon) cost most of the drawing:
// once drawn they are kept in the user's cache, so later starts read them instead. The files
// hold the premultiplied pixels as they are in memory behind a short header with a checksum,
// so reading one back is a copy, not a decode. A file that is short, of another size or
// version, or whose pixels do not match their checksum is drawn anew; a new version of the
// drawing code has a folder of its own.
struct CacheFileHeader {
    char magic[8];
    quint32 byteOrder;  // kByteOrderMark as this machine stores it
    quint32 width;
    quint32 height;
    quint32 reserved;
    quint64 checksum;
};
static_assert(sizeof(CacheFileHeader) == 32);
constexpr char kCacheMagic[8] = {'X', 'Q', 'A', 'R', 'T', 'R', 'A', 'W'};
constexpr quint32 kByteOrderMark = 0x01020304u;

quint64 pixelChecksum(const uchar* bytes, qsizetype size) {
    // FNV-1a over 64-bit words, then the tail byte by byte.
    quint64 h = 0xcbf29ce484222325ull;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
    }
    for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

// The checksum of a text's bytes, cut to 31 bits, to tell texts apart in a picture's name.
int textId(const QByteArray& text) {
    return int(pixelChecksum(reinterpret_cast<const uchar*>(text.constData()), text.size()) &
               0x7fffffff);
}

// The same as eight hex digits, to tag a picture's name with what drew it.
QByteArray textTag(const QByteArray& text) {
    return QByteArray::number(
               pixelChecksum(reinterpret_cast<const uchar*>(text.constData()), text.size()) &
                   0xffffffffu,
               16)
        .rightJustified(8, '0');
}

QString cachePath(const QString& folder, const QString& key) {
    QString name = key;
    name.replace(u'/', u'-');
    name.replace(u'@', u'-');
    return folder + u'/' + name + QStringLiteral(".argb");
}

// Marks a premultiplied picture whose every pixel is opaque as RGB32, which a pixmap shares
// instead of copying, as it would find for itself.
void markOpaque(QImage& img) {
    if (img.format() != QImage::Format_ARGB32_Premultiplied) return;
    for (int row = 0; row < img.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(row));
        for (int col = 0; col < img.width(); ++col)
            if (qAlpha(line[col]) != 255) return;
    }
    img.reinterpretAsFormat(QImage::Format_RGB32);
}

// The picture of the given size kept at `path`, or a null image when there is none or it is
// not whole; an opaque one is marked so when asked for.
QImage readCacheFile(const QString& path, QSize pixels, qreal dpr, bool opaque) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    CacheFileHeader header;
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header) ||
        std::memcmp(header.magic, kCacheMagic, sizeof kCacheMagic) != 0 ||
        header.byteOrder != kByteOrderMark || qint64(header.width) != pixels.width() ||
        qint64(header.height) != pixels.height() || pixels.isEmpty())
        return {};
    const qint64 bytes = qint64(header.width) * header.height * 4;
    if (file.size() != qint64(sizeof header) + bytes) return {};
    QImage img(int(header.width), int(header.height), QImage::Format_ARGB32_Premultiplied);
    if (img.isNull() || img.sizeInBytes() != bytes) return {};
    if (file.read(reinterpret_cast<char*>(img.bits()), bytes) != bytes ||
        pixelChecksum(img.constBits(), bytes) != header.checksum)
        return {};
    if (opaque) markOpaque(img);
    img.setDevicePixelRatio(dpr);
    return img;
}

// Keeps the picture at `path`: QSaveFile writes beside it and renames it into place, so that
// another run never reads half a file.
void writeCacheFile(const QString& path, const QImage& picture) {
    const QImage img = picture.format() == QImage::Format_ARGB32_Premultiplied
                           ? picture
                           : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qint64 bytes = img.sizeInBytes();
    if (img.isNull() || img.bytesPerLine() != qsizetype(img.width()) * 4) return;
    CacheFileHeader header{};
    std::memcpy(header.magic, kCacheMagic, sizeof kCacheMagic);
    header.byteOrder = kByteOrderMark;
    header.width = quint32(img.width());
    header.height = quint32(img.height());
    header.checksum = pixelChecksum(img.constBits(), bytes);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    if (file.write(reinterpret_cast<const char*>(&header), sizeof header) !=
            qint64(sizeof header) ||
        file.write(reinterpret_cast<const char*>(img.constBits()), bytes) != bytes) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

// The folders of older versions of the drawing code are of no use any more.
void dropOlderCacheFolders(const QString& folder) {
    const QFileInfo current(folder);
    const QDir parent = current.dir();
    const QStringList older = parent.entryList({QStringLiteral("art-v*")}, QDir::Dirs);
    for (const QString& name : older)
        if (name != current.fileName()) QDir(parent.filePath(name)).removeRecursively();
}

// The pictures built into the program (see BuiltInPictures.h), found by their names. A blob
// that is not whole, or of another version of the art or another byte order, offers none.
struct BuiltIn {
    const uchar* pixels = nullptr;
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
};

std::atomic<bool> builtInUsed{true};

const QHash<QString, BuiltIn>& builtInIndex() {
    static const QHash<QString, BuiltIn> index = [] {
        QHash<QString, BuiltIn> found;
        const uchar* const blob = builtInPictures();
        const auto size = quint64(builtInPicturesSize());
        BuiltInPicturesHeader header;
        if (!blob || size < sizeof header) return found;
        std::memcpy(&header, blob, sizeof header);
        if (std::memcmp(header.magic, kBuiltInPicturesMagic, sizeof header.magic) != 0 ||
            header.artVersion != quint32(kArtVersion) ||
            header.byteOrder != kBuiltInPicturesByteOrder ||
            header.count > (size - sizeof header) / sizeof(BuiltInPictureEntry))
            return found;
        for (quint32 i = 0; i < header.count; ++i) {
            BuiltInPictureEntry entry;
            std::memcpy(&entry, blob + sizeof header + i * sizeof entry, sizeof entry);
            const quint64 bytes = quint64(entry.width) * entry.height * 4;
            const auto format = QImage::Format(entry.format);
            if (quint64(entry.nameAt) + entry.nameBytes > size || entry.pixelsAt > size ||
                bytes > size - entry.pixelsAt || entry.pixelsAt % 4 != 0 || bytes == 0 ||
                entry.width > 4096 || entry.height > 4096 ||
                (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32))
                return QHash<QString, BuiltIn>();
            const QString name = QString::fromUtf8(
                reinterpret_cast<const char*>(blob + entry.nameAt), qsizetype(entry.nameBytes));
            found.insert(name, BuiltIn{blob + entry.pixelsAt,
                                       QSize(int(entry.width), int(entry.height)), format});
        }
        return found;
    }();
    return index;
}

// The built-in picture of the name and size, on the program's own pixels; a null image when
// there is none.
QImage builtInPicture(const QString& key, QSize pixels, qreal dpr) {
    if (!builtInUsed.load(std::memory_order_relaxed)) return {};
    const auto& index = builtInIndex();
    const auto it = index.constFind(key);
    if (it == index.constEnd() || it->size != pixels) return {};
    QImage img(it->pixels, pixels.width(), pixels.height(), qsizetype(pixels.width()) * 4,
               it->format);
    img.setDevicePixelRatio(dpr);
    return img;
}

// `pixels` is the size of the picture `make` draws: a kept one of another size is drawn anew.
// A picture built into the program comes first, then one kept on disk.
template <typename Make>
QImage diskCached(const QString& key, QSize pixels, qreal dpr, Make&& make, bool opaque = false) {
    return cached(key, [&] {
        if (QImage img = builtInPicture(key, pixels, dpr); !img.isNull()) return img;
        const QString folder = CacheFolder();
        const QString path = cachePath(folder, key);
        if (!folder.isEmpty()) {
            if (QImage img = readCacheFile(path, pixels, dpr, opaque); !img.isNull()) return img;
        }
        QImage img = make();
        if (!folder.isEmpty()) {
            if (!QFileInfo::exists(folder)) {
                dropOlderCacheFolders(folder);
                QDir().mkpath(folder);
            }
            writeCacheFile(path, img);
        }
        return img;
    });
}

QString cacheKey(const char* what, int a, int b, qreal dpr) {
    return QStringLiteral("%1/%2/%3@%4").arg(QLatin1String(what)).arg(a).arg(b).arg(dpr, 0, 'f', 4);
}

qreal sanitizeDpr(qreal dpr) {
    return (dpr > 0.1 && dpr < 16.0) ? dpr : 1.0;
}

// Snaps a logical coordinate so that a line of the given logical width lands
// on whole device pixels (crisp instead of smeared over two pixels).
qreal snap(qreal v, qreal width, qreal dpr) {
    const long wd = std::max(1L, std::lround(width * dpr));
    const qreal c = v * dpr;
    const qreal s = (wd % 2 == 1) ? std::floor(c) + 0.5 : std::round(c);
    return s / dpr;
}

// ---------------------------------------------------------------------------
// Board

// A side-panel button at the window's own size.
const QSize kButtonFaceSize(85, 26);

constexpr int kBoardW = 380;
constexpr int kBoardH = 437;
constexpr int kGridX0 = 33;
constexpr int kGridY0 = 39;
constexpr int kCell = 40;

qreal gx(int col) {
    return kGridX0 + kCell * col;
}
qreal gy(int row) {
    return kGridY0 + kCell * row;
}

// Warm, lightly figured wood; evaluated in logical coordinates so the grain
// looks the same at every pixel ratio.
Rgb woodAt(double x, double y) {
    const Rgb light{238, 206, 150};
    const Rgb dark{214, 170, 108};
    const Rgb streak{196, 148, 92};

    // Grain runs down the board with slow, wandering growth rings.
    const double warp = fbm(x * 0.010, y * 0.0035, 4, 11u);
    const double g = x * 0.055 + warp * 7.0 + 0.8 * std::sin(y * 0.013 + x * 0.004);
    const double ring = 0.5 + 0.5 * std::sin(g * 2.0 * kPi);
    const double ringBand = ring * ring * ring;

    // Fine fibres, strongly stretched along the grain.
    const double fibre = fbm(x * 0.45, y * 0.018, 3, 23u);
    const double blotch = fbm(x * 0.006, y * 0.006, 3, 37u);

    Rgb c = mix(light, dark, 0.22 + 0.35 * ringBand + 0.25 * (blotch - 0.5));
    c = mix(c, streak, 0.18 * smoothstep(0.55, 0.85, fibre));

    // Gentle darkening towards the edges of the board.
    const double nx = (x / kBoardW - 0.5) * 2.0;
    const double ny = (y / kBoardH - 0.5) * 2.0;
    const double e = std::min(1.0, (nx * nx + ny * ny) * 0.5);
    const double v = 1.0 - 0.10 * e * std::sqrt(e);
    return scale(c, v);
}

// The wood is a pure function of the position, so its rows are shared among the cores.
void paintWood(QImage& img, qreal dpr) {
    const int w = img.width(), h = img.height();
    uchar* const bits = img.bits();  // detached once, before the workers write into it
    const qsizetype stride = img.bytesPerLine();
    auto paintRows = [=](int first, int step) {
        for (int j = first; j < h; j += step) {
            auto* line = reinterpret_cast<QRgb*>(bits + j * stride);
            const double y = (j + 0.5) / dpr;
            for (int i = 0; i < w; ++i) line[i] = premul(woodAt((i + 0.5) / dpr, y), 1.0);
        }
    };
    const int workers = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> threads;
    for (int k = 1; k < workers; ++k) threads.emplace_back(paintRows, k, workers);
    paintRows(0, workers);
    for (std::thread& t : threads) t.join();
}

void drawSnappedLine(QPainter& p, qreal x1, qreal y1, qreal x2, qreal y2, qreal width, qreal dpr) {
    // Only horizontal and vertical lines are snapped.
    if (x1 == x2) {
        x1 = x2 = snap(x1, width, dpr);
    } else if (y1 == y2) {
        y1 = y2 = snap(y1, width, dpr);
    }
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// The little corner marks around a cannon or soldier point.
void drawPointMarks(QPainter& p, int col, int row, qreal dpr) {
    const qreal cx = gx(col), cy = gy(row);
    const qreal gap = 3.0, len = 7.0, w = 1.0;
    for (int sx : {-1, 1}) {
        if ((col == 0 && sx < 0) || (col == 8 && sx > 0)) continue;
        for (int sy : {-1, 1}) {
            const qreal x0 = snap(cx + sx * gap, w, dpr);
            const qreal y0 = snap(cy + sy * gap, w, dpr);
            const qreal x1 = snap(cx + sx * (gap + len), w, dpr);
            const qreal y1 = snap(cy + sy * (gap + len), w, dpr);
            const QPointF pts[3] = {QPointF(x0, y1), QPointF(x0, y0), QPointF(x1, y0)};
            p.drawPolyline(pts, 3);
        }
    }
}

// The lines of the board over its wood, which is already at the given pixel ratio.
QImage renderBoard(QImage img, qreal dpr) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(64, 36, 20);

    // Outer border a few pixels outside the playing grid.
    {
        const qreal w = 2.5, off = 6.0;
        QPen pen(ink, w);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const qreal x0 = snap(gx(0) - off, w, dpr), x1 = snap(gx(8) + off, w, dpr);
        const qreal y0 = snap(gy(0) - off, w, dpr), y1 = snap(gy(9) + off, w, dpr);
        p.drawRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
    }

    // Inner grid lines.
    {
        const qreal w = 1.0;
        QPen pen(ink, w);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        for (int r = 1; r <= 8; ++r) drawSnappedLine(p, gx(0), gy(r), gx(8), gy(r), w, dpr);
        for (int c = 1; c <= 7; ++c) {
            drawSnappedLine(p, gx(c), gy(0), gx(c), gy(4), w, dpr);
            drawSnappedLine(p, gx(c), gy(5), gx(c), gy(9), w, dpr);
        }

        // Palace diagonals, ending on the centres of the grid lines.
        const qreal ax = snap(gx(3), w, dpr), bx = snap(gx(5), w, dpr);
        for (int top : {0, 7}) {
            const qreal ay = snap(gy(top), w, dpr), by = snap(gy(top + 2), w, dpr);
            p.drawLine(QPointF(ax, ay), QPointF(bx, by));
            p.drawLine(QPointF(bx, ay), QPointF(ax, by));
        }

        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        for (int r : {2, 7})
            for (int c : {1, 7}) drawPointMarks(p, c, r, dpr);
        for (int r : {3, 6})
            for (int c : {0, 2, 4, 6, 8}) drawPointMarks(p, c, r, dpr);
    }

    // The frame of the grid, a little heavier than the inner lines.
    {
        const qreal w = 2.0;
        QPen pen(ink, w);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const qreal x0 = snap(gx(0), w, dpr), x1 = snap(gx(8), w, dpr);
        const qreal y0 = snap(gy(0), w, dpr), y1 = snap(gy(9), w, dpr);
        p.drawRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
    }
    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// Pieces

enum class Look { Jade, Stone, Cursor };

const char16_t* const kGlyphs[14] = {
    u"\u5c06",  // 将
    u"\u58eb",  // 士
    u"\u8c61",  // 象
    u"\u9a6c",  // 马
    u"\u8f66",  // 车
    u"\u7832",  // 砲
    u"\u5352",  // 卒
    u"\u5e05",  // 帅
    u"\u4ed5",  // 仕
    u"\u76f8",  // 相
    u"\u9a6c",  // 马
    u"\u8f66",  // 车
    u"\u70ae",  // 炮
    u"\u5175",  // 兵
};

const Rgb kRedInk{178, 22, 18};
const Rgb kBlackInk{22, 20, 18};

// Height of the piece surface (logical px) at relative radius rho (0 centre,
// 1 outer edge): a slightly domed face, an engraved ring, and a rounded edge.
struct Profile {
    double R;           // outer radius in logical px
    double bevelStart;  // relative radius where the rounded edge begins
    double ringPos;     // relative radius of the engraved ring
    double ringDepth;   // logical px
    double ringWidth;   // logical px
};

double heightAt(const Profile& pr, double rho) {
    double h = -0.035 * pr.R * rho * rho;
    const double d = (rho - pr.ringPos) * pr.R / pr.ringWidth;
    h -= pr.ringDepth * std::exp(-d * d);
    if (rho > pr.bevelStart) {
        const double bw = (1.0 - pr.bevelStart) * pr.R;
        const double t = std::min(0.985, (rho - pr.bevelStart) / (1.0 - pr.bevelStart));
        h -= bw * (1.0 - std::sqrt(1.0 - t * t));
    }
    return h;
}

double slopeAt(const Profile& pr, double rho) {
    const double e = 0.004;
    return (heightAt(pr, rho + e) - heightAt(pr, rho - e)) / (2.0 * e * pr.R);
}

double ringMask(const Profile& pr, double rho) {
    const double d = (rho - pr.ringPos) * pr.R / (pr.ringWidth * 0.9);
    return std::exp(-d * d);
}

// Surface colour before lighting.
Rgb materialAt(Look look, bool red, double x, double y, double rho, const Profile& pr,
               uint32_t seed) {
    const Rgb ink = red ? kRedInk : kBlackInk;
    const double ring = ringMask(pr, rho);
    const double S = pr.R * 2.0;
    // Texture coordinates relative to the piece size so small and large
    // pieces share the same pattern.
    const double u = x / S * 40.0, v = y / S * 40.0;

    if (look == Look::Jade) {
        const Rgb deep{46, 122, 82};
        const Rgb mid{104, 176, 128};
        const Rgb pale{176, 222, 186};
        const Rgb cloud{226, 242, 228};
        const double m = fbm(u * 0.09 + seed * 3.1, v * 0.09, 5, 51u + seed);
        const double c = fbm(u * 0.05, v * 0.05 + seed * 1.7, 4, 77u + seed);
        Rgb base = mix(mid, pale, smoothstep(0.30, 0.70, m));
        base = mix(base, deep, 0.55 * smoothstep(0.55, 0.80, 1.0 - m));
        base = mix(base, cloud, 0.45 * smoothstep(0.58, 0.78, c));
        // Light gathers in the middle of the stone.
        base = mix(base, pale, 0.25 * (1.0 - rho * rho));
        // Thicker, deeper colour at the rounded edge.
        base = mix(base, deep, 0.45 * smoothstep(pr.bevelStart - 0.04, 1.0, rho));
        // The engraved ring is inlaid with the side's colour.
        base = mix(base, ink, 0.85 * ring);
        return base;
    }

    if (look == Look::Stone) {
        const Rgb ivory{244, 232, 204};
        const Rgb cream{226, 208, 172};
        const Rgb vein{186, 162, 128};
        const double t = fbm(u * 0.08, v * 0.08 + seed * 2.3, 4, 91u + seed);
        const double w = std::abs(std::sin((u * 0.16 + v * 0.07) + t * 7.0));
        Rgb base = mix(ivory, cream, smoothstep(0.35, 0.75, t));
        base = mix(base, vein, 0.55 * std::pow(1.0 - w, 10.0));
        base = mix(base, ivory, 0.20 * (1.0 - rho * rho));
        // Coloured rim.
        const Rgb rim = red ? Rgb{170, 38, 30} : Rgb{42, 44, 52};
        const Rgb rimVar = red ? Rgb{138, 22, 20} : Rgb{24, 26, 32};
        const double rn = fbm(u * 0.12, v * 0.12, 3, 113u + seed);
        const Rgb rimCol = mix(rim, rimVar, smoothstep(0.3, 0.8, rn));
        base = mix(base, rimCol, smoothstep(pr.bevelStart - 0.03, pr.bevelStart + 0.03, rho));
        base = mix(base, ink, 0.9 * ring);
        return base;
    }

    // Cursor: a solid coloured disc with a pale ring.
    const Rgb body = red ? Rgb{204, 36, 30} : Rgb{38, 38, 42};
    const Rgb body2 = red ? Rgb{150, 16, 14} : Rgb{14, 14, 16};
    Rgb base = mix(body, body2, smoothstep(0.2, 1.0, rho));
    base = mix(base, Rgb{250, 236, 200}, 0.95 * ring);
    return base;
}

// The shaded stone of a piece, without its character: the slow, per-pixel part.
QImage renderPieceBody(Look look, qreal size, qreal dpr, bool red, uint32_t seed, qreal margin) {
    QImage img = makeImage(size, size, dpr);
    const int W = img.width(), H = img.height();

    Profile pr;
    pr.R = size / 2.0 - margin;
    pr.bevelStart = (look == Look::Cursor) ? 0.80 : 0.84;
    pr.ringPos = (look == Look::Cursor) ? 0.77 : 0.755;
    pr.ringDepth = std::max(0.35, size / 40.0 * 0.55);
    pr.ringWidth = std::max(0.45, size / 40.0 * 0.75);

    const double cx = size / 2.0, cy = size / 2.0;
    // Light from the upper left, slightly in front.
    double lx = -0.45, ly = -0.60, lz = 0.66;
    {
        const double n = std::sqrt(lx * lx + ly * ly + lz * lz);
        lx /= n;
        ly /= n;
        lz /= n;
    }
    double hx = lx, hy = ly, hz = lz + 1.0;
    {
        const double n = std::sqrt(hx * hx + hy * hy + hz * hz);
        hx /= n;
        hy /= n;
        hz /= n;
    }
    const double shininess = (look == Look::Stone) ? 22.0 : 48.0;
    const double glossK = (look == Look::Stone) ? 0.30 : 0.55;

    for (int j = 0; j < H; ++j) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(j));
        const double y = (j + 0.5) / dpr - cy;
        for (int i = 0; i < W; ++i) {
            const double x = (i + 0.5) / dpr - cx;
            const double d = std::sqrt(x * x + y * y);
            const double cov = clamp01((pr.R - d) * dpr + 0.5);
            if (cov <= 0.0) continue;
            const double rho = d / pr.R;
            const double s = slopeAt(pr, std::min(rho, 0.999));
            double nx = 0, ny = 0, nz = 1;
            if (d > 1e-6) {
                nx = -s * x / d;
                ny = -s * y / d;
            }
            const double nn = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= nn;
            ny /= nn;
            nz /= nn;
            const double diff = std::max(0.0, nx * lx + ny * ly + nz * lz);
            const double gloss = std::pow(std::max(0.0, nx * hx + ny * hy + nz * hz), shininess);

            const Rgb base = materialAt(look, red, x, y, rho, pr, seed);
            // Normalise so the flat face gets ~1.0 light.
            const double flat = lz;
            Rgb c = scale(base, 0.35 + 0.65 * diff / flat);
            c = add(c, scale(Rgb{255, 255, 255}, glossK * gloss));
            // Slight dark line at the very edge to separate the piece from the board.
            c = scale(c, 1.0 - 0.35 * smoothstep(0.94, 1.0, rho));
            line[i] = premul(c, cov);
        }
    }
    return img;
}

// The character and the gloss over a piece's body, drawn as outlines at the picture's own
// pixel ratio.
void paintPieceFace(QImage& img, Look look, qreal size, const QString& glyph, bool red,
                    qreal margin) {
    const double cx = size / 2.0, cy = size / 2.0;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Character: a bold CJK serif glyph, centred by its actual outline.
    if (!glyph.isEmpty()) {
        QFont f(boardFontFamily());
        f.setStyleStrategy(QFont::PreferAntialias);
        f.setWeight(QFont::Black);
        const qreal glyphPx = (look == Look::Cursor) ? size * 0.52 : size * 0.555;
        f.setPixelSize(std::max(6, int(std::lround(glyphPx))));
        QPainterPath path;
        path.addText(0, 0, f, glyph);
        const QRectF br = path.boundingRect();
        path.translate(cx - br.center().x(), cy - br.center().y());

        const Rgb inkRgb =
            (look == Look::Cursor) ? Rgb{252, 240, 210} : (red ? kRedInk : kBlackInk);
        const QColor ink(int(inkRgb.r), int(inkRgb.g), int(inkRgb.b));
        const qreal off = std::max(0.5, size / 40.0 * 0.7);
        p.setPen(Qt::NoPen);
        if (look == Look::Cursor) {
            p.setBrush(QColor(0, 0, 0, 110));
            p.drawPath(path.translated(off * 0.8, off * 0.8));
        } else {
            // Carved look: the lower-right lip of each stroke catches the light.
            p.setBrush(QColor(255, 255, 240, look == Look::Jade ? 120 : 170));
            p.drawPath(path.translated(off, off));
            p.setBrush(QColor(0, 0, 0, 60));
            p.drawPath(path.translated(-off * 0.5, -off * 0.5));
        }
        // A fine outline of the same ink thickens the thin serif strokes so
        // the character stays legible on small pieces.
        QPen inkPen(ink, std::max(0.4, size * 0.022));
        inkPen.setJoinStyle(Qt::RoundJoin);
        p.setPen(inkPen);
        p.setBrush(ink);
        p.drawPath(path);
    }

    // A soft glossy reflection in the upper left.
    {
        const qreal rr = size / 2.0 - margin;
        QRadialGradient g(QPointF(cx - rr * 0.38, cy - rr * 0.45), rr * 0.62);
        const int a = (look == Look::Stone) ? 70 : 105;
        g.setColorAt(0.0, QColor(255, 255, 255, a));
        g.setColorAt(0.45, QColor(255, 255, 255, a / 3));
        g.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(cx - rr * 0.38, cy - rr * 0.45), rr * 0.62, rr * 0.62);
    }
    p.end();
}

constexpr qreal kPieceMargin = 0.5;

QImage renderPiece(Look look, qreal size, qreal dpr, const QString& glyph, bool red, uint32_t seed,
                   qreal margin = kPieceMargin) {
    QImage img = renderPieceBody(look, size, dpr, red, seed, margin);
    paintPieceFace(img, look, size, glyph, red, margin);
    return img;
}

// The textures (wood, the pieces' stone) are computed pixel by pixel, which is slow; for a
// pixel ratio between whole numbers they are computed at the next whole ratio, kept, and
// scaled down, while the lines and characters over them are drawn at the exact ratio.
int textureLevel(qreal dpr) {
    return std::clamp(int(std::ceil(dpr - 1e-6)), 1, 8);
}

QImage atRatio(const QImage& texture, qreal w, qreal h, qreal dpr) {
    if (qFuzzyCompare(texture.devicePixelRatio(), dpr)) return texture.copy();
    QImage img = texture
                     .scaled(int(std::ceil(w * dpr - 1e-6)), int(std::ceil(h * dpr - 1e-6)),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    return img;
}

// ---------------------------------------------------------------------------
// Replay icons

QPainterPath triangleRight(qreal x, qreal cy, qreal w, qreal h) {
    QPainterPath path;
    path.moveTo(x, cy - h / 2);
    path.lineTo(x + w, cy);
    path.lineTo(x, cy + h / 2);
    path.closeSubpath();
    return path;
}

QPainterPath triangleLeft(qreal x, qreal cy, qreal w, qreal h) {
    QPainterPath path;
    path.moveTo(x + w, cy - h / 2);
    path.lineTo(x, cy);
    path.lineTo(x + w, cy + h / 2);
    path.closeSubpath();
    return path;
}

QPainterPath bar(qreal x, qreal cy, qreal w, qreal h) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, cy - h / 2, w, h), 0.8, 0.8);
    return path;
}

QImage renderReplayIcon(int which, qreal dpr) {
    const qreal S = 33.0;
    QImage img = makeImage(S, S, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    const qreal cy = S / 2.0;
    const qreal h = 17.0;
    QPainterPath shape;
    QColor top(72, 158, 236), bottom(18, 84, 170), outline(10, 44, 100);

    switch (which) {
        case 0:  // |<<
            shape.addPath(bar(5.5, cy, 3.2, h));
            shape.addPath(triangleLeft(9.5, cy, 9.5, h));
            shape.addPath(triangleLeft(18.0, cy, 9.5, h));
            break;
        case 1:  // >|
            shape.addPath(triangleRight(9.0, cy, 11.5, h));
            shape.addPath(bar(21.5, cy, 3.2, h));
            break;
        case 2:  // >
            top = QColor(92, 200, 92);
            bottom = QColor(24, 128, 40);
            outline = QColor(12, 70, 20);
            shape.addPath(triangleRight(10.0, cy, 15.0, 19.0));
            break;
        case 3:  // >>|
            shape.addPath(triangleRight(5.5, cy, 9.5, h));
            shape.addPath(triangleRight(14.0, cy, 9.5, h));
            shape.addPath(bar(24.3, cy, 3.2, h));
            break;
        default: {  // stop
            top = QColor(240, 96, 80);
            bottom = QColor(176, 24, 20);
            outline = QColor(100, 12, 10);
            shape.addRoundedRect(QRectF(9.0, 9.0, 15.0, 15.0), 2.2, 2.2);
            break;
        }
    }
    shape.setFillRule(Qt::WindingFill);
    shape = shape.simplified();

    // Soft drop shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawPath(shape.translated(0.9, 1.1));

    QLinearGradient g(0, cy - h / 2, 0, cy + h / 2);
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    QPen pen(outline, 1.0);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(g);
    p.drawPath(shape);

    // Glassy highlight on the upper half.
    p.save();
    p.setClipPath(shape);
    QLinearGradient hl(0, cy - h / 2, 0, cy);
    hl.setColorAt(0.0, QColor(255, 255, 255, 150));
    hl.setColorAt(1.0, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(hl);
    p.drawRect(QRectF(0, 0, S, cy - 0.5));
    p.restore();
    p.end();
    return img;
}

}  // namespace

// ---------------------------------------------------------------------------

QString boardFontFamily() {
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        const QString candidates[] = {
            QStringLiteral("SimSun"),
            QString::fromUtf16(u"\u5b8b\u4f53"),  // 宋体
            QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("Noto Sans CJK SC"),
        };
        for (const QString& c : candidates) {
            for (const QString& f : families) {
                if (f.compare(c, Qt::CaseInsensitive) == 0) return f;
            }
        }
        return QGuiApplication::font().family();
    }();
    return family;
}

QImage drawWoodTexture(int level) {
    QImage w = makeImage(kBoardW, kBoardH, level);
    paintWood(w, level);
    return w;
}

QImage drawPieceBodyTexture(int style, int index, int level) {
    style = std::clamp(style, 0, 3);
    index = std::clamp(index, 0, 13);
    return renderPieceBody(style <= 1 ? Look::Jade : Look::Stone, pieceSizePx(style), level,
                           index >= 7, uint32_t(index) * 7u + 3u, kPieceMargin);
}

namespace {

// The name of a kind of picture with a character in it, tagged with the face the character is
// drawn in: when the board's face changes, the pictures kept from the old one are not used.
QByteArray withFace(const char* what) {
    static const QByteArray tag = textTag(boardFontFamily().toUtf8());
    return QByteArray(what) + '-' + tag;
}

// A digest of the font families installed, which decide what face draws a text in a generic
// family such as the window's sans: when they change, the captions kept from before are not used.
QByteArray installedFamiliesTag() {
    static const QByteArray tag = textTag(QFontDatabase::families().join(u'\n').toUtf8());
    return tag;
}

// Whether a pixel ratio is a whole number: the board at its own size, or twice that. Finished
// pictures are kept on disk only at those, not at each of the many ratios a board passes
// through while its window is resized.
bool wholeRatio(qreal dpr) {
    return std::abs(dpr - std::round(dpr)) < 1e-6;
}

// A finished picture: kept on disk (or built in) at a whole pixel ratio, in memory only at any
// other.
template <typename Make>
QImage keptAtWholeRatio(const QString& key, QSize pixels, qreal dpr, Make&& make,
                        bool opaque = false) {
    return wholeRatio(dpr) ? diskCached(key, pixels, dpr, make, opaque) : cached(key, make);
}

}  // namespace

QPixmap board(qreal dpr) {
    dpr = sanitizeDpr(dpr);
    const auto make = [dpr] {
        const int level = textureLevel(dpr);
        const QImage wood =
            diskCached(cacheKey("wood", 0, 0, level), pixelSize(kBoardW, kBoardH, level), level,
                       [level] { return drawWoodTexture(level); });
        QImage board = renderBoard(atRatio(wood, kBoardW, kBoardH, dpr), dpr);
        markOpaque(board);
        return board;
    };
    const QString key = cacheKey("board", 0, 0, dpr);
    const QImage img = keptAtWholeRatio(key, pixelSize(kBoardW, kBoardH, dpr), dpr, make, true);
    return toPixmap(img, dpr);
}

QPixmap boardText(const QString& text, int pointSize, QColor colour, qreal dpr) {
    dpr = sanitizeDpr(dpr);
    const qreal em = pointSize * 96.0 / 72.0;
    // Room for a full em a character and for what hangs below the baseline: the size is known
    // before the face is, so a kept picture is found without loading it.
    const qreal w = qreal(std::max<qsizetype>(text.size(), 1)) * em + 2.0, h = em * 1.4;
    const auto make = [&] {
        QImage img = makeImage(w, h, dpr);
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont font(boardFontFamily());
        font.setBold(true);
        font.setPointSize(pointSize);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QPointF(0.0, 0.86 * em), text);
        return img;
    };
    const QByteArray what = withFace("text") + '-' + QByteArray::number(colour.rgba(), 16);
    const QString key = cacheKey(what.constData(), pointSize,
                                 textId(QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                                   text.size() * qsizetype(sizeof(char16_t)))),
                                 dpr);
    const QImage img = keptAtWholeRatio(key, pixelSize(w, h, dpr), dpr, make);
    return toPixmap(img, dpr);
}

QPixmap caption(const QString& text, const QFont& font, QColor colour, Qt::Alignment alignment,
                QSize logical, qreal dpr) {
    dpr = sanitizeDpr(dpr);
    const qreal W = std::max(logical.width(), 1), H = std::max(logical.height(), 1);
    const auto make = [&] {
        QImage img = makeImage(W, H, dpr);
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRectF(0, 0, W, H), int(alignment), text);
        return img;
    };
    const QByteArray what = "caption-" + installedFamiliesTag() + '-' +
                            QByteArray::number(colour.rgba(), 16) + '-' +
                            QByteArray::number(int(alignment), 16);
    const QString key =
        cacheKey(what.constData(), textId(font.key().toUtf8() + '\n' + text.toUtf8()),
                 int(W) * 10000 + int(H), dpr);
    // Only the captions of the side panel at the window's own size are kept on disk.
    const QImage img = logical == kButtonFaceSize
                           ? keptAtWholeRatio(key, pixelSize(W, H, dpr), dpr, make)
                           : cached(key, make);
    return toPixmap(img, dpr);
}

int pieceSizePx(int style) {
    return (style == 1 || style == 3) ? 32 : 40;
}

QPixmap piece(int style, int index, qreal dpr) {
    dpr = sanitizeDpr(dpr);
    style = std::clamp(style, 0, 3);
    index = std::clamp(index, 0, 13);
    const Look look = (style <= 1) ? Look::Jade : Look::Stone;
    const bool red = index >= 7;
    const QString glyph = QString::fromUtf16(kGlyphs[index]);
    const qreal size = pieceSizePx(style);
    const auto make = [&] {
        const int level = textureLevel(dpr);
        const QImage body =
            diskCached(cacheKey("body", style, index, level), pixelSize(size, size, level), level,
                       [&] { return drawPieceBodyTexture(style, index, level); });
        QImage img = atRatio(body, size, size, dpr);
        paintPieceFace(img, look, size, glyph, red, kPieceMargin);
        return img;
    };
    // The whole picture is kept, its character too, under the face that drew the character.
    const QString key = cacheKey(withFace("piece").constData(), style, index, dpr);
    const QImage img = keptAtWholeRatio(key, pixelSize(size, size, dpr), dpr, make);
    return toPixmap(img, dpr);
}

// ---------------------------------------------------------------------------
// Side-panel button faces

namespace {

// The 256 values of a colour channel on the linear scale, worked out once: the faces of the
// buttons search many colours for the one that keeps their captions clear.
double channelToLinear(int c) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> values{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            values[std::size_t(i)] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return values;
    }();
    return linear[std::size_t(std::clamp(c, 0, 255))];
}

double relativeLuminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * channelToLinear(rgb.red()) + 0.7152 * channelToLinear(rgb.green()) +
           0.0722 * channelToLinear(rgb.blue());
}

QColor mixColour(const QColor& a, const QColor& b, double t) {
    const QColor x = a.toRgb(), y = b.toRgb();
    auto ch = [t](int u, int v) { return int(std::lround(mix(u, v, t))); };
    return QColor(ch(x.red(), y.red()), ch(x.green(), y.green()), ch(x.blue(), y.blue()));
}

// The faces come in two materials: light boxwood (today's face at the start of its range,
// paler along it) for dark captions and dark walnut for light ones.
const QColor kBoxwood(234, 212, 172);
const QColor kPaleBoxwood(252, 248, 238);
const QColor kWalnut(104, 72, 48);
const QColor kDarkWalnut(26, 18, 12);
const QColor kBoxwoodShade(120, 82, 46);
const QColor kWalnutGloss(255, 236, 204);

bool isLightFace(const QColor& face) {
    return relativeLuminance(face) > 0.18;
}

struct FaceStop {
    double at;
    double toward;  // how far the face colour moves toward the gloss (+) or the shade (-)
};

// The face's vertical gradient: a gloss over the top, the face colour across the middle
// where the caption lies, a shade at the bottom.
constexpr std::array<FaceStop, 6> kLightStops = {
    {{0.0, 0.60}, {0.2, 0.18}, {0.48, 0.08}, {0.52, 0.0}, {0.8, -0.10}, {1.0, -0.30}}};
constexpr std::array<FaceStop, 6> kDarkStops = {
    {{0.0, 0.35}, {0.2, 0.08}, {0.48, 0.03}, {0.52, 0.0}, {0.8, -0.15}, {1.0, -0.35}}};
// The caption covers the face between these heights.
constexpr double kCaptionTop = 0.2;
constexpr double kCaptionBottom = 0.8;
// Kept above the required 3:1 so the caption stays clear over the whole band.
constexpr double kFaceContrastGoal = 3.2;

QColor faceAt(const QColor& face, const FaceStop& stop) {
    const bool light = isLightFace(face);
    if (stop.toward >= 0)
        return mixColour(face, light ? QColor(Qt::white) : kWalnutGloss, stop.toward);
    return mixColour(face, light ? kBoxwoodShade : QColor(Qt::black), -stop.toward);
}

// The lowest contrast between a caption and the face where the caption lies.
double captionBandContrast(const QColor& caption, const QColor& face) {
    const auto& stops = isLightFace(face) ? kLightStops : kDarkStops;
    double worst = contrastRatio(caption, face);
    for (const FaceStop& stop : stops) {
        if (stop.at >= kCaptionTop && stop.at <= kCaptionBottom)
            worst = std::min(worst, contrastRatio(caption, faceAt(face, stop)));
    }
    return worst;
}

// The first colour along a material's range that keeps the caption clear.
std::optional<QColor> firstClearFace(const QColor& caption, const QColor& from, const QColor& to) {
    constexpr int kSteps = 64;
    for (int i = 0; i <= kSteps; ++i) {
        const QColor face = mixColour(from, to, double(i) / kSteps);
        if (captionBandContrast(caption, face) >= kFaceContrastGoal) return face;
    }
    return std::nullopt;
}

}  // namespace

double contrastRatio(QColor a, QColor b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor buttonFaceColour(QColor caption) {
    if (const auto light = firstClearFace(caption, kBoxwood, kPaleBoxwood)) return *light;
    if (const auto dark = firstClearFace(caption, kWalnut, kDarkWalnut)) return *dark;
    // No face of either material is clear enough: the extreme that does best.
    return contrastRatio(caption, kPaleBoxwood) >= contrastRatio(caption, kDarkWalnut)
               ? kPaleBoxwood
               : kDarkWalnut;
}

namespace {

QImage drawButtonFace(qreal W, qreal H, qreal dpr, QColor caption) {
    QImage img = makeImage(W, H, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    const QColor face = buttonFaceColour(caption);
    const bool light = isLightFace(face);
    const qreal k = std::min(W / 85.0, H / 26.0);  // the face was drawn for 85 x 26
    const qreal line = std::max(1.0, k);
    const qreal radius = 4.0 * k;

    QLinearGradient g(0, 0, 0, H);
    for (const FaceStop& stop : light ? kLightStops : kDarkStops)
        g.setColorAt(stop.at, faceAt(face, stop));
    const QRectF outer(line / 2, line / 2, W - line, H - line);
    p.setPen(QPen(light ? kBoxwoodShade : QColor(14, 9, 6), line));
    p.setBrush(g);
    p.drawRoundedRect(outer, radius, radius);

    // Inner bevel: light top-left, darker bottom-right.
    const QRectF inner = outer.adjusted(line, line, -line, -line);
    QLinearGradient bevel(0, 0, 0, H);
    bevel.setColorAt(0.0, QColor(255, 255, 255, light ? 170 : 90));
    bevel.setColorAt(0.5, QColor(255, 255, 255, light ? 40 : 20));
    bevel.setColorAt(1.0, light ? QColor(120, 80, 40, 90) : QColor(0, 0, 0, 110));
    p.setPen(QPen(QBrush(bevel), line));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner, std::max(0.0, radius - line), std::max(0.0, radius - line));
    p.end();
    return img;
}

}  // namespace

QPixmap buttonFace(QSize logical, qreal dpr, QColor caption) {
    dpr = sanitizeDpr(dpr);
    const qreal W = std::max(logical.width(), 4), H = std::max(logical.height(), 4);
    // The faces of the window at its own size are kept on disk, not those of every size the
    // window is resized to.
    if (logical != kButtonFaceSize || !wholeRatio(dpr))
        return toPixmap(drawButtonFace(W, H, dpr, caption), dpr);
    const QByteArray what = "button-" + caption.name(QColor::HexArgb).mid(1).toLatin1();
    const QImage img =
        diskCached(cacheKey(what.constData(), int(W), int(H), dpr), pixelSize(W, H, dpr), dpr,
                   [&] { return drawButtonFace(W, H, dpr, caption); });
    return toPixmap(img, dpr);
}

// ---------------------------------------------------------------------------
// Marks on the board

void paintMoveFromMark(QPainter& p, const QRectF& box) {
    const qreal size = std::min(box.width(), box.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(196, 120, 24, 150), std::max(1.0, size * 0.045)));
    p.setBrush(QColor(232, 164, 48, 36));
    p.drawEllipse(box.center(), size * 0.40, size * 0.40);
    p.restore();
}

void paintMoveToMark(QPainter& p, const QRectF& cell) {
    const qreal size = std::min(cell.width(), cell.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal line = std::max(1.0, size * 0.03);
    p.setPen(QPen(QColor(204, 128, 28, 130), line));
    p.setBrush(QColor(240, 176, 56, 110));
    const QRectF tint = cell.adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.drawRoundedRect(tint, size * 0.1, size * 0.1);
    p.restore();
}

void paintCheckGlow(QPainter& p, const QRectF& box) {
    const qreal size = std::min(box.width(), box.height());
    const qreal reach = size * 0.80;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    QRadialGradient g(box.center(), reach);
    g.setColorAt(0.0, QColor(230, 20, 10, 0));
    g.setColorAt(0.55, QColor(230, 20, 10, 0));
    g.setColorAt(0.64, QColor(235, 30, 15, 210));
    g.setColorAt(1.0, QColor(235, 30, 15, 0));
    p.setBrush(g);
    p.drawEllipse(box.center(), reach, reach);
    p.restore();
}

void paintCheckRing(QPainter& p, const QRectF& box) {
    const qreal size = std::min(box.width(), box.height());
    const qreal width = std::max(1.5, size * 0.05);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(225, 24, 16, 230), width));
    p.setBrush(Qt::NoBrush);
    // The ring's inner edge runs along the rim of the piece's disc, never over its face.
    const qreal radius = size / 2 + width / 2;
    p.drawEllipse(box.center(), radius, radius);
    p.restore();
}

QPixmap turnCursor(bool red, qreal dpr) {
    dpr = sanitizeDpr(dpr);
    const qreal S = 32.0;
    // The whole cursor is kept, its character too, under the face that drew the character.
    const QImage img = diskCached(cacheKey(withFace("cursor").constData(), red ? 1 : 0, 0, dpr),
                                  pixelSize(S, S, dpr), dpr, [&] {
                                      QImage img = makeImage(S, S, dpr);
                                      // A thin light halo keeps the cursor visible on dark
                                      // backgrounds.
                                      QPainter p(&img);
                                      p.setRenderHint(QPainter::Antialiasing, true);
                                      p.setPen(Qt::NoPen);
                                      p.setBrush(QColor(255, 255, 255, 200));
                                      p.drawEllipse(QPointF(S / 2, S / 2), 14.6, 14.6);
                                      p.setBrush(QColor(0, 0, 0, 90));
                                      p.drawEllipse(QPointF(S / 2, S / 2), 13.9, 13.9);
                                      const QImage disc = renderPiece(
                                          Look::Cursor, 27.0, dpr,
                                          QString::fromUtf16(red ? kGlyphs[7] : kGlyphs[0]), red,
                                          red ? 5u : 9u, 0.3);
                                      p.drawImage(QPointF((S - 27.0) / 2, (S - 27.0) / 2), disc);
                                      p.end();
                                      return img;
                                  });
    return toPixmap(img, dpr);
}

namespace {

constexpr std::array<int, 10> kIconSizes = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
// The sizes up to this one are quick to draw; the larger ones wait for the first frame.
constexpr int kQuickIconSize = 48;

QString iconKey(int s) {
    return cacheKey("icon", s, 0, 1.0);
}

// One size of the icon, drawn once and kept: the window, the cursor and the desktop's icons all
// ask for it.
QImage iconImage(int s) {
    const QImage img = diskCached(iconKey(s), QSize(s, s), 1.0, [s] {
        return renderPiece(Look::Stone, s, 1.0,
                           s >= 20 ? QString::fromUtf16(kGlyphs[7]) : QString(), true, 17u,
                           s >= 64 ? 1.0 : 0.5);
    });
    if (s >= 20) return img;
    // Too small for a readable character: show a red dot in the face.
    QImage copy = img;
    QPainter p(&copy);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kRedInk.r, kRedInk.g, kRedInk.b));
    p.drawEllipse(QPointF(s / 2.0, s / 2.0), s * 0.20, s * 0.20);
    p.end();
    return copy;
}

// Whether a size of the icon is at hand without drawing it: kept in memory or in the cache.
bool iconAtHand(int s) {
    {
        QMutexLocker lock(&cacheMutex());
        if (kept().entries.contains(iconKey(s))) return true;
    }
    if (!builtInPicture(iconKey(s), QSize(s, s), 1.0).isNull()) return true;
    const QString folder = CacheFolder();
    return !folder.isEmpty() && QFileInfo::exists(cachePath(folder, iconKey(s)));
}

// The program's icon, each size drawn or read when it is first asked for, so that a window
// that shows only the small ones never pays for the large ones.
class ProgramIconEngine final : public QIconEngine {
  public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap((QSizeF(rect.size()) * dpr).toSize(), mode, state);
        pm.setDevicePixelRatio(dpr);
        painter->drawPixmap(rect, pm);
    }

    // The smallest size at least as large as asked for, else the largest, shrunk to fit.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int s = bestSize(size);
        const QSize actual(s, s);
        return (s > size.width() || s > size.height()) ? actual.scaled(size, Qt::KeepAspectRatio)
                                                       : actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize actual = actualSize(size, mode, state);
        if (actual.isEmpty()) return {};
        const QPixmap pm = QPixmap::fromImage(iconImage(bestSize(size)));
        return pm.size() == actual
                   ? pm
                   : pm.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    // What a window system takes for the window's icon: the quick sizes and those at hand.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int s : kIconSizes)
            if (s <= kQuickIconSize || iconAtHand(s)) sizes.append(QSize(s, s));
        return sizes;
    }

    QString key() const override { return QStringLiteral("XiangqiProgramIcon"); }
    QIconEngine* clone() const override { return new ProgramIconEngine; }

  private:
    static int bestSize(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        for (int s : kIconSizes)
            if (s >= wanted) return s;
        return kIconSizes.back();
    }
};

}  // namespace

QIcon programIcon() {
    return QIcon(new ProgramIconEngine);
}

bool programIconComplete() {
    return std::all_of(kIconSizes.begin(), kIconSizes.end(), iconAtHand);
}

void completeProgramIcon() {
    for (int s : kIconSizes) iconImage(s);
}

QString programIconSvg() {
    // The stone piece of the red king: an ivory face in a red rim, the engraved ring and the
    // character in red ink. Plain fills, so that every renderer draws it alike.
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n"
        "  <circle cx=\"128\" cy=\"128\" r=\"122\" fill=\"#aa261e\"/>\n"
        "  <circle cx=\"128\" cy=\"128\" r=\"104\" fill=\"#ecdcb8\"/>\n"
        "  <circle cx=\"128\" cy=\"128\" r=\"88\" fill=\"none\" stroke=\"#b21612\" "
        "stroke-width=\"5\"/>\n"
        "  <text x=\"128\" y=\"163\" text-anchor=\"middle\" font-size=\"108\" "
        "font-family=\"Noto Serif CJK SC, Noto Sans CJK SC, serif\" font-weight=\"bold\" "
        "fill=\"#b21612\">帅</text>\n"  // the piece's glyph stays Chinese
        "</svg>\n");
}

QIcon replayIcon(int which) {
    which = std::clamp(which, 0, 4);
    QIcon icon;
    for (qreal dpr : {1.0, 2.0}) {
        const QImage img = diskCached(cacheKey("replay", which, 0, dpr), pixelSize(33.0, 33.0, dpr),
                                      dpr, [which, dpr] { return renderReplayIcon(which, dpr); });
        icon.addPixmap(toPixmap(img, dpr));
    }
    return icon;
}

QStringList builtInPictureNames() {
    return builtInIndex().keys();
}

void UseBuiltInPictures(bool use) {
    builtInUsed.store(use, std::memory_order_relaxed);
}

std::vector<std::pair<QString, QImage>> keptPictures() {
    QMutexLocker lock(&cacheMutex());
    std::vector<std::pair<QString, QImage>> pictures;
    for (auto it = kept().entries.cbegin(); it != kept().entries.cend(); ++it)
        pictures.emplace_back(it.key(), it->image);
    return pictures;
}

QByteArray packBuiltInPictures(const std::vector<std::pair<QString, QImage>>& pictures) {
    const auto aligned = [](qsizetype at) { return (at + 15) / 16 * 16; };
    std::vector<QImage> images;
    std::vector<QByteArray> names;
    for (const auto& [name, picture] : pictures) {
        QImage img = picture;
        if (img.format() != QImage::Format_RGB32)
            img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (img.isNull() || img.bytesPerLine() != qsizetype(img.width()) * 4) continue;
        images.push_back(img);
        names.push_back(name.toUtf8());
    }
    BuiltInPicturesHeader header{};
    std::memcpy(header.magic, kBuiltInPicturesMagic, sizeof header.magic);
    header.artVersion = quint32(kArtVersion);
    header.count = quint32(images.size());
    header.byteOrder = kBuiltInPicturesByteOrder;
    QByteArray blob(qsizetype(sizeof header + images.size() * sizeof(BuiltInPictureEntry)), '\0');
    std::memcpy(blob.data(), &header, sizeof header);
    std::vector<BuiltInPictureEntry> entries(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        entries[i].nameAt = quint32(blob.size());
        entries[i].nameBytes = quint32(names[i].size());
        blob += names[i];
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        blob.resize(aligned(blob.size()), '\0');
        entries[i].pixelsAt = quint64(blob.size());
        entries[i].width = quint32(images[i].width());
        entries[i].height = quint32(images[i].height());
        entries[i].format = quint32(images[i].format());
        blob.append(reinterpret_cast<const char*>(images[i].constBits()), images[i].sizeInBytes());
    }
    std::memcpy(blob.data() + sizeof header, entries.data(),
                entries.size() * sizeof(BuiltInPictureEntry));
    return blob;
}

QString CacheFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty()) return {};
#ifdef XQ_ART_DIGEST
    // The digest of this drawing code, so that any change to it keeps its pictures apart.
    return base + QStringLiteral("/art-v%1-%2").arg(kArtVersion).arg(QLatin1String(XQ_ART_DIGEST));
#else
    return base + QStringLiteral("/art-v%1").arg(kArtVersion);
#endif
}

void DropKeptPictures() {
    QMutexLocker lock(&cacheMutex());
    kept().entries.clear();
    kept().bytes = 0;
}

}  // namespace xq::art
