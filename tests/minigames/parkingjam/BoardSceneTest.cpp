// The parking-jam board played through the real scene: swipes on the console, physics moving the
// buses, the lot's border, exit and win.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "JamFixtures.h"
#include "minigames/parkingjam/GameManagerParking.h"
#include "minigames/parkingjam/JamLot.h"
#include "minigames/parkingjam/JamSolver.h"
#include "minigames/parkingjam/LotPieces.h"
#include "minigames/parkingjam/PlayerControl.h"
#include "minigames/parkingjam/ScreenRay.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "support/HeadlessGame.h"

namespace {

// Drives whole parking-jam games on a headless engine and checks what the player would notice:
// where buses stop, when a lot is won, which scene comes next and what progress is stored.
// ParkingBoard is the shared base: Enter stores a level index and loads the board, UseLot may then
// swap in a small hand-made lot, SwipeLine turns a bus and a direction into a console command, and
// Play runs frames until that bus has settled. Tests of shipped levels feed the solver's moves
// through Play one by one and then call WaitForWin. The content tests build their own game on a
// damaged copy of the content.
constexpr int kFramesPerSecond = 60;

// A missing object or text yields a message holding the path instead of a null, so a failed
// comparison shows which lookup went wrong.
std::string TextAt(engine::World& world, const std::string& path) {
  engine::GameObject* object = world.FindByPath(path);
  engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "(no text at " + path + ")";
}

class ParkingBoard : public testing::Test {
 protected:
  // Boot returns an optional that holds a value on failure. A fatal failure here makes gtest skip
  // the test body, so no test runs on an engine that did not start.
  void SetUp() override { ASSERT_FALSE(game_.engine().Boot().has_value()); }

  // The stored index counts from 0, so Enter(0) plays "Level 1". It has to be stored before the
  // load, because the board picks its level from it when the scene starts.
  void Enter(int level_index) {
    game_.Ok(fmt::format("pref-set Level int {}", level_index));
    game_.Ok("load GameParking");
    game_.Ok("frames 2");
  }

  engine::World& world() { return game_.engine().world(); }
  GameManagerParking* manager() {
    auto found = world().ComponentsOfType<GameManagerParking>();
    return found.empty() ? nullptr : found.front();
  }
  // Looks the bus up afresh on each call, since loads and UseLot replace the objects. Index 0 is
  // the object named "Bus 1", under the shipped lot until UseLot has set another name. Null when
  // there is no board.
  engine::GameObject* BusObject(int index) {
    const auto* m = manager();
    if (!m) return nullptr;
    const std::string lot =
        lot_name_.empty() ? fmt::format("Level {}", m->CurrentLevel + 1) : lot_name_;
    return world().FindByPath(fmt::format("{}/Bus {}", lot, index + 1));
  }

  // Swaps the level's lot for one laid out from `level`.
  JamLot& UseLot(const jam::JamLevel& level) {
    // Call this after Enter and once per load: it needs a manager, and it finds the old lot by its
    // shipped name, which is gone after the first swap.
    GameManagerParking* m = manager();
    world().Destroy(*world().FindByName(fmt::format("Level {}", m->CurrentLevel + 1)));
    engine::GameObject& object = world().Instantiate(*m->Resolve(m->lotTemplate));
    lot_name_ = "Test Lot";
    // Bus and CellOf search by this name from here on, so the object and lot_name_ must carry the
    // same one.
    object.set_name(lot_name_);
    object.SetActive(true);
    JamLot& lot = *object.GetComponent<JamLot>();
    EXPECT_TRUE(lot.Build(level));
    game_.engine().RunFrames(2);
    return lot;
  }

  // The grid cell under a bus's lowest end.
  jam::Cell CellOf(int index) {
    // Needs UseLot first, because the lot is found by lot_name_. The position is the middle of the
    // bus, so half its extra length is taken off along its axis: a two-cell bus over columns 2 and
    // 3 has its middle 3.0 cells from the origin, and 3.0 - 0.5 - 0.5 gives column 2. Rounding
    // absorbs the small gap left where physics stopped it.
    PlayerControl* bus = Bus(index);
    const JamLot* lot = world().FindByName(lot_name_)->GetComponent<JamLot>();
    const glm::vec3 p = bus->transform().position();
    const float half = float(bus->length - 1) / 2.0f;
    const float x = (p.x - lot->origin.x) / lot->cellSize - 0.5f - (bus->Horizontal ? half : 0);
    const float y = (p.z - lot->origin.z) / lot->cellSize - 0.5f - (bus->Horizontal ? 0 : half);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  }
  PlayerControl* Bus(int index) {
    engine::GameObject* object = BusObject(index);
    return object ? object->GetComponent<PlayerControl>() : nullptr;
  }

  // The console line that swipes bus `index` the given way (+1 toward its forward end).
  std::string SwipeLine(int index, int dir) {
    PlayerControl* bus = Bus(index);
    EXPECT_NE(bus, nullptr) << "bus " << index;
    // A harmless line to send after the failure above, so the caller goes on without a null bus.
    if (!bus) return "swipe 0.5 0.5 up";
    const auto pixel = MainCameraScreenPoint(world(), bus->transform().position());
    EXPECT_TRUE(pixel.has_value());
    // The swipe command takes its start as fractions of the screen, not as pixels.
    const glm::vec2 at = *pixel / game_.engine().input().screenSize();
    const bool forward_positive = bus->Horizontal ? bus->right : bus->up;
    // Both flags equal means a swipe toward the positive side. A bus facing left that should
    // reverse has dir -1 and forward_positive false, so false == false gives "right".
    const bool positive = (dir > 0) == forward_positive;
    const char* way = bus->Horizontal ? (positive ? "right" : "left") : (positive ? "up" : "down");
    return fmt::format("swipe {:.4f} {:.4f} {}", at.x, at.y, way);
  }

  // Swipes and waits until the bus has stopped or driven out of the lot (at most 10 s).
  void Play(const jam::JamMove& move) {
    // Solver moves assume that the previous one has finished, so this blocks until the bus is out
    // of the way or at rest. Sending the next swipe earlier could run it into a bus that is still
    // moving.
    game_.Ok(SwipeLine(move.bus, move.dir));
    for (int frame = 0; frame < 10 * kFramesPerSecond; ++frame) {
      game_.engine().RunFrames(1);
      PlayerControl* bus = Bus(move.bus);
      // Control still enabled with no swipe under way means the bus has stopped inside the lot. A
      // bus that no longer exists has finished as well.
      if (!bus || (bus->enabled() && !bus->Swipe)) return;
      // A leaving bus still blocks its lane until it is out on the ring road.
      const auto* follower = bus->gameObject().GetComponent<PathFollower>();
      if (!bus->enabled() && follower && follower->next >= 1) return;
    }
    ADD_FAILURE() << "bus " << move.bus << " still driving after 10 s";
  }

  // What the buses still on the lot are doing, for failure messages.
  std::string Left() {
    std::string out;
    for (PlayerControl* bus : world().ComponentsOfType<PlayerControl>()) {
      if (!bus->gameObject().activeInHierarchy()) continue;
      const glm::vec3 p = bus->transform().position();
      const auto* follower = bus->gameObject().GetComponent<PathFollower>();
      // A next of -1 stands for a bus without a PathFollower.
      out += fmt::format("{} at ({:.2f}, {:.2f}) control {} driving {} follower {} next {}\n",
                         bus->gameObject().name(), p.x, p.z, bus->enabled(), bus->Swipe,
                         follower && follower->enabled(), follower ? follower->next : -1);
    }
    return out;
  }

  bool WaitForWin(int seconds) {
    // Runs a frame before each look, so even a board already won moves on by one. Gives up with
    // false after the given game time.
    for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
      game_.engine().RunFrames(1);
      if (manager() && manager()->isActive) return true;
    }
    return false;
  }

  HeadlessGame game_;
  std::string lot_name_;
};

// `cell` is the lowest cell the bus covers, whichever way it faces; the rest of its length runs
// toward higher x or y.
jam::JamBus OneBus(jam::Cell cell, bool horizontal, bool forward_positive, int length = 2) {
  return ParkedBus(cell.x, cell.y, horizontal, forward_positive, length);
}

// One bus in the middle of a 7x7 lot, fenced by blockers two cells off each end so it stops
// inside the lot whichever way it drives.
jam::JamLevel FencedBus(bool horizontal, bool forward_positive) {
  // The horizontal bus covers columns 2 and 3 with blockers in 0 and 6. Driving right it ends on
  // columns 4 and 5, lowest cell 4; driving left on 1 and 2, lowest cell 1. The vertical lot is
  // the same along y.
  jam::JamLevel level{7, 7, {}, {}};
  if (horizontal) {
    level.buses.push_back(OneBus({2, 3}, true, forward_positive));
    level.obstacles = {{0, 3}, {6, 3}};
  } else {
    level.buses.push_back(OneBus({3, 2}, false, forward_positive));
    level.obstacles = {{3, 0}, {3, 6}};
  }
  return level;
}

struct OrientationCase {
  const char* name;
  bool horizontal, forward_positive;
  const char* swipe;
  int dir;             // what the swipe sets, 0 when it runs across the bus
  jam::Cell stops_at;  // the bus's lowest cell afterwards
};

class SwipeTable : public ParkingBoard, public testing::WithParamInterface<OrientationCase> {};

// Every bus drives the way the finger went, along its length; across it nothing happens.
TEST_P(SwipeTable, SetsDirectionAndDrivesAlongTheBus) {
  const OrientationCase& c = GetParam();
  Enter(0);
  UseLot(FencedBus(c.horizontal, c.forward_positive));
  const glm::vec2 at = *MainCameraScreenPoint(world(), Bus(0)->transform().position()) /
                       game_.engine().input().screenSize();
  game_.Ok(fmt::format("swipe {:.4f} {:.4f} {}", at.x, at.y, c.swipe));
  // Read before the test runs further frames, while the bus is still under way; by the later
  // checks it has stopped.
  EXPECT_EQ(Bus(0)->dir, c.dir);
  EXPECT_EQ(Bus(0)->Swipe, c.dir != 0);
  // Two seconds of game time, enough for the bus to reach its blocker.
  game_.engine().RunFrames(120);
  EXPECT_FALSE(Bus(0)->Swipe);
  const jam::Cell cell = CellOf(0);
  EXPECT_EQ(cell.x, c.stops_at.x);
  EXPECT_EQ(cell.y, c.stops_at.y);
}

// The finger alone decides where the bus ends, the facing only the sign of dir: swiped right, both
// the right-facing and the left-facing bus stop at {4, 3}, the first with dir 1 and the second
// reversing with -1. Rows with dir 0 keep the starting cell.
INSTANTIATE_TEST_SUITE_P(
    Orientations, SwipeTable,
    testing::Values(OrientationCase{"RightFacingSwipedRight", true, true, "right", 1, {4, 3}},
                    OrientationCase{"RightFacingSwipedLeft", true, true, "left", -1, {1, 3}},
                    OrientationCase{"LeftFacingSwipedRight", true, false, "right", -1, {4, 3}},
                    OrientationCase{"LeftFacingSwipedLeft", true, false, "left", 1, {1, 3}},
                    OrientationCase{"HorizontalSwipedUp", true, true, "up", 0, {2, 3}},
                    OrientationCase{"HorizontalSwipedDown", true, false, "down", 0, {2, 3}},
                    OrientationCase{"UpFacingSwipedUp", false, true, "up", 1, {3, 4}},
                    OrientationCase{"UpFacingSwipedDown", false, true, "down", -1, {3, 1}},
                    OrientationCase{"DownFacingSwipedUp", false, false, "up", -1, {3, 4}},
                    OrientationCase{"DownFacingSwipedDown", false, false, "down", 1, {3, 1}},
                    OrientationCase{"VerticalSwipedLeft", false, true, "left", 0, {3, 2}},
                    OrientationCase{"VerticalSwipedRight", false, false, "right", 0, {3, 2}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ParkingBoard, DrivingBusStopsAgainstAnotherBusWithTheCrashSound) {
  Enter(0);
  // Bus 0 covers columns 0 and 1 of row 1, and the vertical bus covers rows 0 and 1 of column 5.
  // Driving right, bus 0 can fill columns 3 and 4 at most, so its lowest cell becomes 3.
  jam::JamLevel level{7, 3, {OneBus({0, 1}, true, true), OneBus({5, 0}, false, true)}, {}};
  UseLot(level);
  game_.Ok(SwipeLine(0, 1));
  game_.engine().RunFrames(120);
  EXPECT_FALSE(Bus(0)->Swipe);
  EXPECT_EQ(CellOf(0).x, 3);  // nose to the vertical bus in column 5
  EXPECT_NE(game_.Run("sounds").find("crash"), std::string::npos) << game_.Run("sounds");
}

// Index 0 reads level01.json. A file that fails to load marks the test failed and gives an empty
// level, as std::get on the wrong alternative would throw.
jam::JamLevel ShippedLevel(int index) {
  const auto path = std::filesystem::path(BUSGAME_CONTENT_DIR) /
                    fmt::format("parkingjam/levels/level{:02}.json", index + 1);
  auto loaded = jam::LoadJamLevel(path.string());
  EXPECT_TRUE(std::holds_alternative<jam::JamLevel>(loaded));
  return std::holds_alternative<jam::JamLevel>(loaded) ? std::get<jam::JamLevel>(loaded)
                                                       : jam::JamLevel{};
}

TEST_F(ParkingBoard, FirstEntryPlaysTheFirstLot) {
  // Loads without Enter, so no level has been stored: a new player must start at index 0, shown as
  // level 1.
  game_.Ok("load GameParking");
  game_.Ok("frames 2");
  ASSERT_NE(manager(), nullptr);
  EXPECT_EQ(manager()->CurrentLevel, 0);
  EXPECT_EQ(TextAt(world(), "Canvas/GameUI/LevelIndicator"), "LEVEL : 1");
  EXPECT_EQ(manager()->TotalCars, static_cast<int>(ShippedLevel(0).buses.size()));
}

TEST_F(ParkingBoard, SwipeAcrossTheAxisOrOffEveryBusMovesNothing) {
  Enter(0);
  PlayerControl* bus = Bus(0);
  ASSERT_NE(bus, nullptr);
  const glm::vec3 before = bus->transform().position();
  std::string line = SwipeLine(0, 1);
  // Turn the swipe across the bus's axis.
  const std::string across = bus->Horizontal ? "up" : "left";
  // Keeps the start point and swaps only the last word, so the swipe still begins on the bus.
  line = line.substr(0, line.rfind(' ') + 1) + across;
  game_.Ok(line);
  game_.Ok("swipe 0.02 0.98 right");  // a corner of the screen: grass, no bus
  game_.engine().RunFrames(60);
  // Compared exactly, so even a slight nudge of the bus fails.
  EXPECT_EQ(bus->transform().position(), before);
  EXPECT_FALSE(bus->Swipe);
}

// Every shipped level, cleared by the grader's shortest solution on the real board.
class ShortestSolution : public ParkingBoard, public testing::WithParamInterface<int> {};

// Ties the solver to the physics: each move the grader counts on must also work with real buses.
// The stored level afterwards is the next index, so clearing index 4 leaves 5.
TEST_P(ShortestSolution, ClearsTheLot) {
  const int index = GetParam();
  const jam::JamGrade grade = jam::GradeJamLevel(ShippedLevel(index));
  ASSERT_TRUE(grade.solvable);
  Enter(index);
  for (const jam::JamMove& move : grade.shortest) Play(move);
  ASSERT_TRUE(WaitForWin(30)) << "buses left: " << manager()->TotalCars << "\n" << Left();
  game_.Ok(fmt::format("expect pref Level == {}", index + 1));
}

// Range excludes its end, giving indices 0 to 29, named Level01 to Level30.
INSTANTIATE_TEST_SUITE_P(AllLevels, ShortestSolution, testing::Range(0, 30),
                         [](const auto& p) { return fmt::format("Level{:02}", p.param + 1); });

// Counts the lines of a console reply that read `line`, after the reply's "ok " or "| ".
int CountLines(const std::string& text, const std::string& line) {
  int count = 0;
  size_t at = 0;
  // The last line has no newline, so its end is the text's size and the next start lies beyond it,
  // which ends the loop. For "ok a\n| b", 8 characters long, the starts are 0 and 5, then 9 stops
  // it.
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string got = text.substr(at, end - at);
    for (const char* prefix : {"ok ", "| "}) {
      if (got.rfind(prefix, 0) == 0) got = got.substr(std::string(prefix).size());
    }
    // Whole lines are compared, so an event ending in "_1" is not counted for one ending in "_10",
    // as a plain find would do.
    if (got == line) ++count;
    at = end + 1;
  }
  return count;
}

TEST_F(ParkingBoard, LastBusAtTheExitWinsExactlyOnce) {
  Enter(0);
  for (const jam::JamMove& move : jam::GradeJamLevel(ShippedLevel(0)).shortest) Play(move);
  ASSERT_TRUE(WaitForWin(30));
  EXPECT_TRUE(world().FindByPath("Canvas/WinUI")->activeSelf());
  EXPECT_FALSE(world().FindByPath("Canvas/GameUI")->activeSelf());
  EXPECT_NE(game_.Run("ads state").find("nonVideoInterstitial: shown"), std::string::npos);
  game_.Ok("ads close");
  // Three seconds with the ad closed. A second win would show up as a new ad, a stored level of 2
  // or another completion event, and each is checked below.
  game_.engine().RunFrames(180);  // the win must not repeat while the panel shows
  EXPECT_EQ(game_.Run("ads state").find("nonVideoInterstitial: shown"), std::string::npos);
  game_.Ok("expect pref Level == 1");
  const std::string events = game_.Run("events");
  EXPECT_EQ(CountLines(events, "parking_jam_level_complete_1"), 1) << events;
  EXPECT_EQ(events.find("parking_jam_level_complete_2"), std::string::npos) << events;
}

TEST_F(ParkingBoard, WinsOnceAndRetryAfterTheLastLevelGoesToTheMenu) {
  Enter(29);
  const jam::JamGrade grade = jam::GradeJamLevel(ShippedLevel(29));
  for (const jam::JamMove& move : grade.shortest) Play(move);
  ASSERT_TRUE(WaitForWin(30));
  game_.engine().RunFrames(120);
  // Index 30 is one past the last level. It stays at 30 two seconds after the win, and with no
  // level left to load, the retry leads to scene UI.
  game_.Ok("expect pref Level == 30");
  game_.Ok("call GameManagerParking.RetryLevel");
  game_.Ok("frames 2");
  game_.Ok("expect scene == 1 UI");
}

// A damaged level file leaves an empty lot: that is an error on the log, not a win.
TEST(ParkingBoardContent, DamagedLevelFileIsNeverWon) {
  const auto content = std::filesystem::temp_directory_path() / "busgame-damaged-content";
  // Clears what an earlier run may have left, since a failed ASSERT returns before the cleanup at
  // the end. The damage is done to a copy, so the shipped content stays intact.
  std::filesystem::remove_all(content);
  std::filesystem::copy(BUSGAME_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  // The stream is a temporary, closed at the end of this statement, so the truncated JSON is on
  // disk before the game boots.
  std::ofstream(content / "parkingjam/levels/level01.json") << "{\"width\": 4, \"buses\": [";
  engine::EngineConfig config = HeadlessGame::DefaultConfig();
  config.content_dir = content;
  HeadlessGame game(config);
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("load GameParking");
  game.Ok("advance 2");
  game.Ok("expect get GameManagerParking.lotReady == false");
  game.Ok("expect get GameManagerParking.isActive == false");
  // Winning would have stored a level, so an absent value shows that no win was recorded.
  game.Ok("expect pref Level == absent");
  EXPECT_NE(game.Run("log").find("level01.json"), std::string::npos);
  std::filesystem::remove_all(content);
}

// A lot template that names the manager's own object would copy the manager, which copies
// it again every frame: refused with the path, and the board stays empty.
TEST(ParkingBoardContent, LotTemplateHoldingItsManagerIsRefused) {
  const auto content = std::filesystem::temp_directory_path() / "busgame-self-lot-content";
  std::filesystem::remove_all(content);
  std::filesystem::copy(BUSGAME_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  const auto scene = content / "scenes/gameparking.json";
  std::stringstream text;
  text << std::ifstream(scene).rdbuf();
  std::string json = text.str();
  const std::string original = "\"lotTemplate\": \"@Lot\"";
  // Without this check a reworded scene file would make the replace below throw instead of giving
  // a readable failure.
  ASSERT_NE(json.find(original), std::string::npos);
  json.replace(json.find(original), original.size(), "\"lotTemplate\": \"GameManagerParking\"");
  std::ofstream(scene) << json;
  engine::EngineConfig config = HeadlessGame::DefaultConfig();
  config.content_dir = content;
  HeadlessGame game(config);
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("load GameParking");
  // Counted after the load and again a second later: a manager that kept copying itself would make
  // the number grow.
  const size_t objects = game.engine().world().AllComponents().size();
  game.Ok("advance 1");
  EXPECT_EQ(game.engine().world().AllComponents().size(), objects);
  game.Ok("expect get GameManagerParking.lotReady == false");
  const std::string log = game.Run("log");
  EXPECT_NE(log.find("lotTemplate \"GameManagerParking\" contains this manager"), std::string::npos)
      << log;
  std::filesystem::remove_all(content);
}

TEST_F(ParkingBoard, PastTheLastLevelReplaysItAndKeepsProgress) {
  Enter(34);
  ASSERT_NE(manager(), nullptr);
  // Index 34 lies beyond the 30 levels, so the board falls back to the last one, 29, and marks it
  // as a replay. The win then leaves the stored 34 alone, where an ordinary win would write 30.
  EXPECT_EQ(manager()->CurrentLevel, 29);
  EXPECT_TRUE(manager()->replay);
  manager()->GameWin();
  game_.Ok("expect pref Level == 34");
}

TEST_F(ParkingBoard, ModesMenuButtonGoesStraightOntoTheBoard) {
  game_.Ok("pref-set FirstLaunch int 0");  // a returning player
  game_.PassSplash();
  game_.Ok("expect scene == 1 UI");
  // The order follows the menus: each button is on the screen that the step before it opened.
  for (const char* step : {"UIManager.CloseUnlockEverythingMenu", "UIManager.GarageButton",
                           "UIManager.SelectModesButton"}) {
    game_.Ok(std::string("press ") + step);
    game_.PlayClosingAds(4.5);  // with the video interstitial on the way to the modes menu
  }
  game_.Ok("press UIManager.BusParkingJam");
  game_.Ok("frames 2");
  game_.Ok("expect scene == 6 GameParking");
  EXPECT_EQ(manager()->CurrentLevel, 0);
}

// The parking-jam menu is no dead end: its HOME button and the platform's back (Escape, a
// phone's back gesture) each lead back to the bus game's menu.
TEST_F(ParkingBoard, HomeAndThePlatformsBackLeaveTheParkingMenuForTheGamesMenu) {
  for (const char* how : {"home", "Escape", "AC Back"}) {
    SCOPED_TRACE(how);
    // Loaded again for each way out, since the previous one left for scene UI.
    game_.Ok("load MenuParking");
    game_.Ok("frames 2");
    game_.Ok("expect scene == 100 MenuParking");
    if (std::string(how) == "home") {
      game_.Ok("press MenuManagerParking.Home");
    } else {
      game_.engine().input().KeyDown(*engine::KeyFromName(how));
      // The key is held over a whole frame, so the game gets to see it down before it is released.
      game_.Ok("frames 1");
      game_.engine().input().KeyUp(*engine::KeyFromName(how));
    }
    game_.Ok("frames 2");
    game_.Ok("expect scene == 1 UI");
  }
}

TEST_F(ParkingBoard, SplashOpensTheMenuWhichCountsThreeWins) {
  game_.Ok("load ParkingJamSplash");
  // The two steps bracket the change of scene: still the splash at 1.4 s, the menu by 1.6 s.
  game_.Ok("advance 1.4");
  game_.Ok("expect scene == 101 ParkingJamSplash");
  game_.Ok("advance 0.2");
  game_.Ok("expect scene == 100 MenuParking");
  EXPECT_EQ(TextAt(world(), "Canvas/Panel/LevelText"), "Current Level : 1");
  game_.Ok("press MenuManagerParking.LoadGame");
  game_.Ok("frames 2");
  // Three wins in a row, each through the win panel's NEXT button.
  for (int level = 0; level < 3; ++level) {
    game_.Ok("expect scene == 6 GameParking");
    ASSERT_EQ(manager()->CurrentLevel, level);
    for (const jam::JamMove& move : jam::GradeJamLevel(ShippedLevel(level)).shortest) Play(move);
    ASSERT_TRUE(WaitForWin(30));
    game_.Run("ads close");
    game_.Ok("press GameManagerParking.RetryLevel");
    game_.Ok("frames 2");
  }
  game_.Ok("load MenuParking");
  game_.Ok("frames 2");
  // Three wins have stored index 3, which the menu shows counted from 1.
  EXPECT_EQ(TextAt(world(), "Canvas/Panel/LevelText"), "Current Level : 4");
}

}  // namespace
