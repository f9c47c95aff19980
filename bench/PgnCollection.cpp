/*
 * Builds a reproducible PGN collection from one seed. A single Dice is created per collection and
 * drawn from in a fixed order for each game's tags, length, moves and comments, so every game
 * depends on all draws before it. randomGame plays random standard-rules moves from the opening
 * position and stops early when the side to move has none. MakePgnCollection writes each game in
 * Chinese notation and totals the games and the plies played.
 */
#include "PgnCollection.h"

#include <QString>
#include <random>
#include <vector>

#include "board/Position.h"
#include "record/Pgn.h"

namespace xq::bench {

namespace {

const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄",
                                 "周", "吴", "徐", "孙", "胡", "朱", "高", "林"};
const char* const kGivenNames[] = {"嘉良", "天华", "志强", "国伟", "晓东", "文涛", "一鸣", "海涛",
                                   "建军", "少华", "春生", "明",   "勇",   "琪",   "力",   "洪"};
const char* const kCities[] = {"北京",   "上海", "广州", "杭州", "成都", "武汉",
                               "哈尔滨", "厦门", "西安", "南京", "台北", "香港"};
const char* const kEvents[] = {"全国象棋个人赛",   "全国象棋团体赛", "象棋甲级联赛",
                               "五羊杯象棋冠军赛", "亚洲象棋锦标赛", "城市象棋邀请赛"};
const char* const kComments[] = {
    "红方先手", "好棋", "此着稍缓，宜走车二进六", "黑方反击有力", "双方互缠", "失先", "佳着！",
    "红方优势", "和势", "弃子抢攻，局面复杂"};
const char* const kResults[] = {"1-0", "0-1", "1/2-1/2", "*"};

// A uniform-enough pick that gives the same numbers with every standard library.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    // Takes the engine's 32-bit output modulo n, so n must be above zero; below(12) yields 0 to
    // 11.
    std::uint32_t below(std::uint32_t n) { return engine_() % n; }
    template <typename T, std::size_t N>
    QString pick(T (&words)[N]) {
        // N comes from the array's own size, so the index always falls inside the array.
        return QString::fromUtf8(words[below(N)]);
    }

  private:
    std::mt19937 engine_;
};

// A player's name: a surname and a given name, drawn in that order.
QString playerName(Dice& dice) {
    const QString surname = dice.pick(kSurnames);
    return surname + dice.pick(kGivenNames);
}

PgnGame randomGame(Dice& dice) {
    PgnGame game;
    const auto tag = [&game](const char* name, QString value) {
        game.tags.push_back({QString::fromLatin1(name), std::move(value)});
    };
    // Each draw in a statement of its own: the order of the operands of + is not fixed, and the
    // same seed must give the same bytes with every compiler.
    const QString edition = QStringLiteral("第%1届").arg(dice.below(40) + 1);
    tag("Event", edition + dice.pick(kEvents));
    tag("Site", dice.pick(kCities));
    // below(65) gives 0 to 64, so years run from 1960 to 2024.
    const std::uint32_t year = 1960 + dice.below(65);
    const std::uint32_t month = dice.below(12) + 1;
    // Days stop at 28 so that the date exists in every month.
    const std::uint32_t day = dice.below(28) + 1;
    tag("Date", QStringLiteral("%1.%2.%3")
                    .arg(year)
                    .arg(month, 2, 10, QLatin1Char('0'))
                    .arg(day, 2, 10, QLatin1Char('0')));
    tag("Red", playerName(dice));
    tag("Black", playerName(dice));

    // below(41) gives 0 to 40, so a game is drawn to last 80 to 120 plies.
    const int plies = 80 + int(dice.below(41));
    Position position;
    // The result is cleared so that the check after the loop can tell a mated side from a game
    // that ran its full length.
    game.result.clear();
    // About one game in eight gets a comment at ply 0, before any move.
    if (dice.below(8) == 0) game.comments.push_back({0, dice.pick(kComments)});
    for (int ply = 0; ply < plies; ++ply) {
        const std::vector<Move> moves = StandardMoves(position);
        if (moves.empty()) {  // the side to move has lost
            // With red to move and no moves left, black has won.
            game.result =
                position.toMove() == Side::Red ? QStringLiteral("0-1") : QStringLiteral("1-0");
            break;
        }
        const Move& move = moves[dice.below(std::uint32_t(moves.size()))];
        game.moves.push_back(move);
        position.make(move);
        // The comment's index is ply + 1, the ply just played.
        if (dice.below(40) == 0) game.comments.push_back({ply + 1, dice.pick(kComments)});
    }
    // Games that ran their full length get a random result, "*" included.
    if (game.result.isEmpty()) game.result = dice.pick(kResults);
    return game;
}

}  // namespace

PgnCollection MakePgnCollection(int games, std::uint32_t seed) {
    Dice dice(seed);
    PgnCollection collection;
    for (int k = 0; k < games; ++k) {
        const PgnGame game = randomGame(dice);
        collection.bytes += WritePgn(game, Notation::Chinese).toUtf8();
        collection.bytes += '\n';
        // Counts only the moves actually played, which is fewer than drawn when a side ran out of
        // moves.
        collection.plies += std::int64_t(game.moves.size());
        ++collection.games;
    }
    return collection;
}

}  // namespace xq::bench
