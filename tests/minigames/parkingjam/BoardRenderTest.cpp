// The parking-jam board as a player sees it, drawn through SDL's offscreen driver and played
// with the same swipes a mouse drag makes.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <variant>

#include "minigames/parkingjam/GameManagerParking.h"
#include "minigames/parkingjam/JamLot.h"
#include "minigames/parkingjam/JamSolver.h"
#include "minigames/parkingjam/LotPieces.h"
#include "minigames/parkingjam/PlayerControl.h"
#include "minigames/parkingjam/ScreenRay.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "support/OffscreenGame.h"

namespace {

class BoardRender : public OffscreenGame {
 protected:
  void SetUp() override {
    OffscreenGame::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    game_->Ok("load GameParking");
    game_->Ok("frames 5");
  }

  engine::World& world() { return game_->engine().world(); }
  GameManagerParking& manager() { return *world().ComponentsOfType<GameManagerParking>().front(); }
  PlayerControl* Bus(int index) {
    engine::GameObject* object = world().FindByPath(fmt::format("Level 1/Bus {}", index + 1));
    return object ? object->GetComponent<PlayerControl>() : nullptr;
  }

  static Rgb At(const engine::Image& image, glm::vec2 pixel) {
    const int x = std::clamp(static_cast<int>(pixel.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(pixel.y), 0, image.height - 1);
    const uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2]};
  }

  glm::vec2 OnScreen(const glm::vec3& point) { return *MainCameraScreenPoint(world(), point); }
};

// The first bus of every lot is painted in the first body colour, a yellow.
bool Yellowish(Rgb c) { return c.r > 120 && c.g > 90 && c.b < c.g * 0.6; }
bool Asphalt(Rgb c) { return std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 25 && c.r < 120; }
// The lot's own paving: a grey clearly lighter than the ring road's asphalt round it.
bool Paving(Rgb c) { return std::abs(c.r - c.g) < 30 && std::abs(c.g - c.b) < 40 && c.r >= 120; }

TEST_F(BoardRender, ShowsTheLotWithItsBusesInsideTheRingRoad) {
  const engine::Image frame = Shot("parkingjam_level1");
  ASSERT_EQ(frame.width, 640);
  const engine::Transform& first = Bus(0)->transform();
  const Rgb bus = At(frame, OnScreen(first.position() + glm::vec3(0, 2.5f, 0)));
  EXPECT_TRUE(Yellowish(bus)) << bus.r << " " << bus.g << " " << bus.b;
  // Its front reads: the windscreen near the forward end is dark, unlike the body.
  const float to_screen = 0.5f * float(Bus(0)->length) * 3.0f - 0.9f;
  const Rgb front =
      At(frame, OnScreen(first.position() + first.forward() * to_screen + glm::vec3(0, 2.8f, 0)));
  EXPECT_LT(int(front.r) + front.g + front.b, 200) << front.r << " " << front.g << " " << front.b;
  // An empty bay of the first lot: cell (3, 3) holds no bus.
  const JamLot& lot = *world().FindByName("Level 1")->GetComponent<JamLot>();
  const Rgb empty = At(frame, OnScreen(lot.CellCentre(3.2f, 2.2f)));
  EXPECT_TRUE(Paving(empty)) << empty.r << " " << empty.g << " " << empty.b;
  // Beside the lot, the ring road the buses leave by.
  const Rgb ring = At(frame, OnScreen(lot.CellCentre(-1.3f, 2.2f)));
  EXPECT_TRUE(Asphalt(ring)) << ring.r << " " << ring.g << " " << ring.b;
}

// Neighbouring buses never share a colour: every bus of a full lot has its own.
TEST_F(BoardRender, EveryBusOfALotHasItsOwnColour) {
  const JamLot& lot = *world().FindByName("Level 1")->GetComponent<JamLot>();
  EXPECT_GE(lot.busColors.size(), 12u) << "the largest lots hold twelve buses";
  for (size_t i = 0; i < lot.busColors.size(); ++i) {
    for (size_t j = i + 1; j < lot.busColors.size(); ++j) {
      EXPECT_GT(glm::length(lot.busColors[i] - lot.busColors[j]), 60.0f) << i << " and " << j;
    }
  }
}

TEST_F(BoardRender, ABusDrivesOffAndTheWinPanelShows) {
  const jam::JamGrade grade = jam::GradeJamLevel(std::get<jam::JamLevel>(
      jam::LoadJamLevel(std::string(BUSGAME_CONTENT_DIR) + "/parkingjam/levels/level01.json")));
  ASSERT_TRUE(grade.solvable);
  // Swipe the first bus of the solution and catch it on the ring road.
  const jam::JamMove first = grade.shortest.front();
  PlayerControl* leaving = Bus(first.bus);
  const glm::vec2 at =
      OnScreen(leaving->transform().position()) / game_->engine().input().screenSize();
  const bool forward_positive = leaving->Horizontal ? leaving->right : leaving->up;
  const bool positive = (first.dir > 0) == forward_positive;
  game_->Ok(fmt::format(
      "swipe {:.4f} {:.4f} {}", at.x, at.y,
      leaving->Horizontal ? (positive ? "right" : "left") : (positive ? "up" : "down")));
  const auto* follower = leaving->gameObject().GetComponent<PathFollower>();
  for (int frame = 0; frame < 600 && follower->next < 1; ++frame) game_->engine().RunFrames(1);
  ASSERT_GE(follower->next, 1) << "the bus never reached the ring road";
  const engine::Image frame = Shot("parkingjam_bus_leaving");
  const glm::vec3 roof = leaving->transform().position() + glm::vec3(0, 2.5f, 0);
  const Rgb seen = At(frame, OnScreen(roof));
  EXPECT_NE(seen.r + seen.g + seen.b, 0);
  EXPECT_FALSE(Asphalt(seen)) << "the leaving bus is drawn: " << seen.r << " " << seen.g << " "
                              << seen.b;

  game_->Ok("call GameManagerParking.GameWin");
  game_->Run("ads close");
  game_->Ok("frames 3");
  const engine::Image win = Shot("parkingjam_win");
  // The NEXT button, right of centre below the level number, is blue.
  const Rgb next = At(win, {win.width * 0.5f + 150.0f * win.height / 720.0f,
                            win.height * 0.5f + 140.0f * win.height / 720.0f});
  EXPECT_GT(next.b, next.r + 60) << next.r << " " << next.g << " " << next.b;
}

}  // namespace
