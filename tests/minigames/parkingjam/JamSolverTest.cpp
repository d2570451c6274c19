#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "JamFixtures.h"
#include "minigames/parkingjam/JamSolver.h"

namespace {

jam::JamBus Bus(int x, int y, bool horizontal, bool forward_positive, int length = 2) {
  return ParkedBus(x, y, horizontal, forward_positive, length);
}

// Plays a list of swipes and tells whether they clear the lot.
bool Clears(const jam::JamLevel& level, const std::vector<jam::JamMove>& moves) {
  jam::JamState state(level);
  for (const jam::JamMove& move : moves) {
    if (!state.Apply(level, move)) return false;
  }
  return state.Cleared();
}

TEST(JamSolver, FindsTheFewestSwipes) {
  // The vertical bus blocks the horizontal one's only way out (a blocker on its left): it has
  // to leave first.
  jam::JamLevel level{5, 5, {Bus(1, 2, true, true), Bus(3, 1, false, true)}, {{0, 2}}};
  const jam::JamGrade grade = jam::GradeJamLevel(level);
  ASSERT_TRUE(grade.solvable);
  EXPECT_EQ(grade.shortest.size(), 2u);
  EXPECT_EQ(grade.shortest.front().bus, 1);
  EXPECT_TRUE(Clears(level, grade.shortest));
  EXPECT_EQ(grade.dead_end_states, 0u);
}

TEST(JamSolver, BoxedInBusMakesTheLotUnsolvable) {
  // Blockers at both ends of its row: it can never move, the empty lot is never reached.
  jam::JamLevel level{4, 3, {Bus(1, 1, true, true)}, {{0, 1}, {3, 1}}};
  const jam::JamGrade grade = jam::GradeJamLevel(level);
  EXPECT_FALSE(grade.solvable);
  EXPECT_EQ(grade.reachable_states, 1u);
  EXPECT_DOUBLE_EQ(grade.Difficulty(), 0.0);
}

TEST(JamSolver, RefusesLotsTooBigToSearch) {
  jam::JamLevel level{20, 20, {Bus(0, 0, true, true)}, {}};
  EXPECT_FALSE(jam::GradeJamLevel(level).solvable);
  EXPECT_FALSE(
      jam::GradeJamLevel({5, 5, {Bus(0, 0, true, true), Bus(0, 2, true, true)}, {}}, 1).solvable);
}

// A search cut short is no proof the lot is stuck: each way of not clearing has its own verdict.
TEST(JamSolver, TellsASearchCutShortFromALotThatCannotBeCleared) {
  struct Case {
    const char* what;
    jam::JamLevel level;
    size_t limit;
    jam::JamVerdict verdict;
  };
  const jam::JamLevel two_buses{5, 5, {Bus(0, 0, true, true), Bus(0, 2, true, true)}, {}};
  const Case cases[] = {
      {"clears", two_buses, 2'000'000, jam::JamVerdict::Clears},
      {"the same lot with room for one board", two_buses, 1, jam::JamVerdict::SearchLimitReached},
      {"boxed in",
       {4, 3, {Bus(1, 1, true, true)}, {{0, 1}, {3, 1}}},
       1,
       jam::JamVerdict::CannotBeCleared},
      {"boxed in, searched in full",
       {4, 3, {Bus(1, 1, true, true)}, {{0, 1}, {3, 1}}},
       2'000'000,
       jam::JamVerdict::CannotBeCleared},
      {"a side of twenty",
       {20, 20, {Bus(0, 0, true, true)}, {}},
       2'000'000,
       jam::JamVerdict::TooLargeToGrade},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const jam::JamGrade grade = jam::GradeJamLevel(c.level, c.limit);
    EXPECT_STREQ(jam::JamVerdictName(grade.verdict), jam::JamVerdictName(c.verdict));
    EXPECT_EQ(grade.solvable, c.verdict == jam::JamVerdict::Clears);
  }
}

// The shipped levels read and are well formed; the grader's own test (parkingjam_grade --ladder)
// checks that each can be cleared and that the ladder never gets much easier.
TEST(ShippedLevels, AllThirtyReadAndGrowInSize) {
  const std::filesystem::path dir =
      std::filesystem::path(BUSGAME_CONTENT_DIR) / "parkingjam/levels";
  int previous_cells = 0;
  for (int n = 1; n <= 30; ++n) {
    const auto path = dir / fmt::format("level{:02}.json", n);
    auto loaded = jam::LoadJamLevel(path.string());
    ASSERT_TRUE(std::holds_alternative<jam::JamLevel>(loaded)) << std::get<std::string>(loaded);
    const jam::JamLevel& level = std::get<jam::JamLevel>(loaded);
    EXPECT_TRUE(jam::ValidateJamLevel(level).empty()) << path;
    EXPECT_GE(level.width * level.height, previous_cells) << path;
    previous_cells = level.width * level.height;
  }
}

}  // namespace
