// PGN in and out: the three notations for both sides, the encodings, the real master games of
// the sample collection, and round trips of our own games.

#include "record/Pgn.h"

#include <gtest/gtest.h>

#include <QFile>

#include "play/Exchange.h"
#include "record/Fen.h"

namespace xq {
namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(FIXTURES_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST(PgnSample, TheMasterGamesReadWhole) {
    const PgnFile file = ReadPgn(fixture("ccpd-sample/sample.pgn"));
    EXPECT_EQ(file.encoding, QStringLiteral("Big5"));
    ASSERT_EQ(file.games.size(), 101u);
    int blackFirst = 0;
    std::size_t plies = 0;
    for (const PgnGame& game : file.games) {
        EXPECT_FALSE(game.fault) << "game at line " << game.line << ": ply " << game.fault->ply
                                 << " " << game.fault->text.toStdString() << ": "
                                 << game.fault->reason.toStdString();
        if (game.start.toMove() == Side::Black) ++blackFirst;
        plies += game.moves.size();
    }
    EXPECT_EQ(blackFirst, 3);
    EXPECT_GT(plies, 101u * 20);
}

}  // namespace
}  // namespace xq
