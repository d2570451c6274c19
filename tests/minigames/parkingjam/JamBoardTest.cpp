/*
 * Checks the jam board rules on small hand-made lots, and the reading, writing and validation of
 * levels. A slide test builds a level with the helpers, starts a state from it and applies moves,
 * then compares the return value and the bus's position with the expected ones. The parsing tests
 * rely on a result that holds either a level or an error text, and look for the file name and the
 * offending key in that error. Two tables drive the parameterised tests, while the plain tests
 * cover sequences of moves, the round trip through JSON and overlapping cells.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "JamFixtures.h"
#include "minigames/parkingjam/JamBoard.h"

namespace {

jam::JamLevel Lot(int width, int height, std::vector<jam::JamBus> buses,
                  std::vector<jam::Cell> obstacles = {}) {
  return {width, height, std::move(buses), std::move(obstacles)};
}

// Forwards to the shared fixture so the tables stay short. x and y name the bus's lowest cell
// whichever way it faces, so a bus at (4, 1) facing left still covers columns 4 and 5.
jam::JamBus Bus(int x, int y, bool horizontal, bool forward_positive, int length = 2) {
  return ParkedBus(x, y, horizontal, forward_positive, length);
}

// One row of the slide table. A move is the bus's index followed by the direction, 1 for forward
// and -1 for backward, as seen from the bus.
struct SlideCase {
  // Becomes part of the test's name, so it must be unique in the table and free of spaces and
  // punctuation.
  const char* name;
  jam::JamLevel level;
  jam::JamMove move;
  bool moved;
  // Measured along the bus's own axis at its lowest cell: a bus of length 2 in row 1, starting at
  // x 0 with a blocker at x 4, ends on cells 2 and 3, so this is 2.
  int8_t position;  // of the moved bus afterwards, or kGone
};

// Only the table-driven test uses this fixture. The plain tests of the same name do not get a
// parameter, and GetParam would not be available in them.
class SlideRule : public testing::TestWithParam<SlideCase> {};

TEST_P(SlideRule, SlidesUntilBlockedOrLeaves) {
  const SlideCase& c = GetParam();
  jam::JamState state(c.level);
  // The return value and the position are checked separately: a bus with its nose to a blocker
  // must report false and also stay where it was.
  EXPECT_EQ(state.Apply(c.level, c.move), c.moved);
  EXPECT_EQ(state.positions()[static_cast<size_t>(c.move.bus)], c.position);
}

constexpr int8_t kGone = jam::JamState::kGone;

INSTANTIATE_TEST_SUITE_P(
    Orientations, SlideRule,
    testing::Values(
        // A lone bus always reaches the border and leaves, whichever way it is sent.
        SlideCase{"RightFacingForward", Lot(5, 5, {Bus(1, 2, true, true)}), {0, 1}, true, kGone},
        SlideCase{"LeftFacingForward", Lot(5, 5, {Bus(1, 2, true, false)}), {0, 1}, true, kGone},
        SlideCase{"UpFacingBackward", Lot(5, 5, {Bus(2, 1, false, true)}), {0, -1}, true, kGone},
        // Stops against a blocker, on the last free cell.
        SlideCase{"StopsAtObstacle", Lot(6, 3, {Bus(0, 1, true, true)}, {{4, 1}}), {0, 1}, true, 2},
        SlideCase{"LeftFacingStopsAtObstacle",
                  Lot(6, 3, {Bus(4, 1, true, false)}, {{1, 1}}),
                  {0, 1},
                  true,
                  2},
        SlideCase{"StopsAtBus",
                  Lot(6, 6, {Bus(0, 0, false, true), Bus(0, 4, true, true)}),
                  {0, 1},
                  true,
                  2},
        // A bus facing down drives up when sent backward.
        SlideCase{"BackwardStopsAtBus",
                  Lot(6, 6, {Bus(0, 1, false, false), Bus(0, 5, true, true)}),
                  {0, -1},
                  true,
                  3},
        // Nose to a blocker: nothing moves.
        SlideCase{"BlockedAtOnce", Lot(5, 3, {Bus(0, 1, true, true)}, {{2, 1}}), {0, 1}, false, 0},
        SlideCase{
            "LongBusStops", Lot(7, 3, {Bus(0, 1, true, true, 3)}, {{5, 1}}), {0, 1}, true, 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SlideRule, GoneBusesNeitherMoveNorBlock) {
  // Bus 0 stands on columns 2 and 3, directly in front of bus 1 on columns 0 and 1, so bus 1 can
  // leave only if bus 0 no longer occupies its cells.
  const jam::JamLevel level = Lot(6, 3, {Bus(2, 1, true, true), Bus(0, 1, true, true)});
  jam::JamState state(level);
  ASSERT_TRUE(state.Apply(level, {0, 1}));
  EXPECT_FALSE(state.Apply(level, {0, 1}));
  ASSERT_TRUE(state.Apply(level, {1, 1}));  // drives through where the first one stood
  EXPECT_TRUE(state.Cleared());
}

// The fixture leaves the flag of the other axis true. A vertical bus facing down has right set and
// up clear, so the last line would give -1 if the wrong flag were read.
TEST(SlideRule, AxisStepFollowsTheForwardEnd) {
  EXPECT_EQ(jam::AxisStep(Bus(0, 0, true, true), 1), 1);
  EXPECT_EQ(jam::AxisStep(Bus(0, 0, true, false), 1), -1);
  EXPECT_EQ(jam::AxisStep(Bus(0, 0, false, true), -1), -1);
  EXPECT_EQ(jam::AxisStep(Bus(0, 0, false, false), -1), 1);
}

struct BadLevel {
  const char* name;
  const char* text;
  const char* expected;  // part of the error
};

class LevelFile : public testing::TestWithParam<BadLevel> {};

TEST_P(LevelFile, RefusesWithFileAndKey) {
  auto parsed = jam::ParseJamLevel(GetParam().text, "level99.json");
  // This must stop the test on failure, since std::get on the other alternative throws.
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  const std::string& error = std::get<std::string>(parsed);
  EXPECT_NE(error.find("level99.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Several values would look valid if cut to fewer bits: 258 becomes 2 in eight bits, and
// 1099511627776, which is 2 to the 40th, becomes 0 in 32. The last case lists 41 buses, one over
// the limit; they all share one cell, yet the error must be about their number.
INSTANTIATE_TEST_SUITE_P(
    Errors, LevelFile,
    testing::Values(
        BadLevel{"NotJson", "{", "level99.json"},
        BadLevel{"NoWidth", R"({"height": 4, "buses": []})", "width"},
        BadLevel{"NoBuses", R"({"width": 4, "height": 4})", "buses"},
        BadLevel{"BusNotObject", R"({"width": 4, "height": 4, "buses": [3]})", "buses[0]"},
        BadLevel{"FlagNotBool",
                 R"({"width": 4, "height": 4, "buses": [{"x": 0, "y": 0,
                                 "length": 2, "Horizontal": "yes"}]})",
                 "Horizontal"},
        // Ranges are checked before any cell is walked, and nothing is narrowed.
        BadLevel{"HugeLength",
                 R"({"width": 6, "height": 6, "buses": [{"x": 0, "y": 0,
                                 "length": 2147483647}]})",
                 "buses[0]: length 1..6, got 2147483647"},
        BadLevel{"LongLength",
                 R"({"width": 6, "height": 6, "buses": [{"x": 0, "y": 0,
                                 "length": 200000000}]})",
                 "length 1..6"},
        BadLevel{"RowPastTheLot",
                 R"({"width": 6, "height": 6, "buses": [{"x": 2, "y": 258,
                                 "length": 2, "Horizontal": false}]})",
                 "buses[0] lies outside the lot at (2, 258)"},
        BadLevel{"ColumnBeyondInt",
                 R"({"width": 6, "height": 6, "buses": [{"x": 1099511627776, "y": 0,
                                 "length": 2}]})",
                 "buses[0]: \"x\": 1099511627776 is out of range"},
        BadLevel{"NegativeBeyondInt", R"({"width": -99999999999, "height": 6, "buses": []})",
                 "\"width\": -99999999999 is out of range"},
        BadLevel{"ObstaclesNotAList", R"({"width": 6, "height": 6, "buses": [], "obstacles": 5})",
                 "obstacles"},
        BadLevel{
            "TooManyBuses",
            R"({"width": 6, "height": 6, "buses": [)"
            R"({"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},)"
            R"({"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},)"
            R"({"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},)"
            R"({"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},{"x":0,"y":0,"length":1},)"
            R"({"x":0,"y":0,"length":1}]})",
            "at most 40 buses"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LevelFile, RoundTripsThroughJson) {
  // Uses a backward-facing bus, a length other than the default, both axes and an obstacle, so
  // that swapped or forgotten fields show up in the text.
  const jam::JamLevel level =
      Lot(6, 5, {Bus(1, 2, true, false, 3), Bus(4, 0, false, true)}, {{0, 0}});
  auto parsed = jam::ParseJamLevel(jam::JamLevelToJson(level), "x.json");
  // The streamed std::get runs only when the assertion fails, which is when the result holds the
  // error string.
  ASSERT_TRUE(std::holds_alternative<jam::JamLevel>(parsed)) << std::get<std::string>(parsed);
  const jam::JamLevel& back = std::get<jam::JamLevel>(parsed);
  // Levels are compared by their JSON text, which needs no equality operator on the types.
  EXPECT_EQ(jam::JamLevelToJson(back), jam::JamLevelToJson(level));
}

TEST(LevelCheck, FindsOverlapsAndBusesOutside) {
  EXPECT_TRUE(jam::ValidateJamLevel(Lot(5, 5, {Bus(0, 0, true, true)})).empty());
  // The first bus covers (0, 0) and (1, 0), the second (1, 0) and (1, 1): they share one cell.
  EXPECT_FALSE(
      jam::ValidateJamLevel(Lot(5, 5, {Bus(0, 0, true, true), Bus(1, 0, false, true)})).empty());
  // The bus starts inside the lot, but its second cell is column 5 of a lot whose last column is
  // 4.
  EXPECT_FALSE(jam::ValidateJamLevel(Lot(5, 5, {Bus(4, 0, true, true)})).empty());
  EXPECT_FALSE(jam::ValidateJamLevel(Lot(5, 5, {Bus(0, 0, true, true)}, {{1, 0}})).empty());
  // A lot without width is refused even though it has no bus that could lie outside.
  EXPECT_FALSE(jam::ValidateJamLevel(Lot(0, 5, {})).empty());
}

}  // namespace
