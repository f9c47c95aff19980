// The one check every position to play from passes: records, scenes, the custom setup and the
// peer's positions alike.

#include <gtest/gtest.h>

#include "board/Setup.h"
#include "support/Positions.h"

namespace xq {
namespace {

using test::Scene;

// The standard start as 96 digits, three for each slot.
std::string opening() {
    return std::string(StartingPosition);
}
// Overwrites the slot's three digits from digit 3 × slot on: slot 5 takes digits 15 to 17; the
// refusals below show the triple as flag, column, row.
std::string with(std::string p, int slot, const char* triple) {
    return p.replace(std::size_t(3 * slot), 3, triple);
}

TEST(PositionCheck, EachRefusalSaysWhatIsWrong) {
    struct Case {
        const char* name;
        std::string position;
        const char* says;  // a part of the reason
    };
    // Each case breaks one rule; says need only appear somewhere in the fault text.
    const Case cases[] = {
        {"95 digits", opening().substr(0, 95), "95 characters"},
        {"97 digits", opening() + "0", "97 characters"},
        {"a letter", with(opening(), 5, "1x0"), "not a digit"},
        {"flag 2", with(opening(), 5, "270"), "flag 2"},
        {"column 9", with(opening(), 5, "190"), "column is 9"},
        {"no red king", with(opening(), kRedKing, "049"), "red king"},
        {"no black king", with(opening(), kBlackKing, "040"), "black king"},
        {"two men on one square", with(opening(), 5, "180"), "one square"},
        {"a king out of its palace", with(opening(), kRedKing, "146"), "slot 16"},
        {"an advisor off its points", with(opening(), 17, "158"), "slot 17"},
        {"an elephant beyond the river", with(opening(), 19, "164"), "slot 19"},
        {"a soldier behind its line", with(opening(), 27, "107"), "slot 27"},
        {"a black soldier on an odd file at home", with(opening(), 11, "113"), "slot 11"},
        {"facing kings", Scene().put(kBlackKing, 4, 0).put(kRedKing, 4, 9).text, "face"},
    };
    // PositionFault and IsPlayablePosition must agree: each of these faults makes the position
    // unplayable.
    for (const Case& c : cases) {
        const std::string fault = PositionFault(c.position);
        EXPECT_NE(fault.find(c.says), std::string::npos) << c.name << ": " << fault;
        EXPECT_FALSE(IsPlayablePosition(c.position)) << c.name;
    }
}

TEST(PositionCheck, PlayablePositions) {
    struct Case {
        const char* name;
        std::string position;
    };
    const Case cases[] = {
        {"the opening", opening()},
        {"two kings apart", Scene().put(kBlackKing, 3, 0).put(kRedKing, 5, 9).text},
        // A captured man keeps the square it was taken on, which the taker now holds.
        {"a stale square", with(with(opening(), 26, "147"), 13, "047")},
        {"crossed soldiers anywhere beyond the river", with(with(opening(), 27, "101"), 28, "132")},
        {"kings on one file with a man between",
         Scene().put(kBlackKing, 4, 0).put(kRedKing, 4, 9).put(21, 4, 5).text},
    };
    // An empty fault string is what marks a position as playable.
    for (const Case& c : cases) EXPECT_EQ(PositionFault(c.position), "") << c.name;
}

}  // namespace
}  // namespace xq
