// The fun scene's start as a player's finger meets it: START answers the first tap and goes, a
// thumb already on GAS drives as soon as the controls come, and the guide points at the run's
// next pick-up.
#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "funmode/FunFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/vehicle/VehicleKit.h"

namespace {

class FunStart : public FunScene {
 protected:
  // The middle of an element laid out on the screen (shown or still faded out), as a finger's
  // screen fractions.
  std::string At(const std::string& path) {
    engine::Input& input = game_.engine().input();
    for (const engine::UiNode& node : engine::LayoutCanvases(world(), input.screenSize())) {
      if (node.object->Path() != path) continue;
      const glm::vec2 middle = (node.rect.min + node.rect.size * 0.5f) / input.screenSize();
      return fmt::format("{} {}", middle.x, middle.y);
    }
    ADD_FAILURE() << path << " is not laid out";
    return "0.5 0.5";
  }
  void Tap(const std::string& name) { game_.Ok("click " + At(name)); }
};

TEST_F(FunStart, StartGoesAtTheFirstTapAndTheControlsFollow) {
  Load();
  game_.Run("ads finish");  // a full-screen ad on screen is watched first
  Tap("Canvas/StartButton");
  game_.Ok("frames 1");
  EXPECT_FALSE(Active("Canvas/StartButton")) << "the tap took: START goes at once";
  game_.Ok("advance " + std::to_string(kStartDelay));
  EXPECT_TRUE(Bus()->canControl);
  EXPECT_TRUE(Shown(manager().DashBoard));
}

// The thumb goes to GAS while the controls are still fading in under it, and stays there.
TEST_F(FunStart, AThumbAlreadyOnGasDrivesOnceTheControlsCome) {
  Load();
  game_.Run("ads finish");
  Tap("Canvas/StartButton");
  game_.Ok("finger down " +
           At("Canvas/ControlPanel/Accelerate"));  // laid out, though not yet shown
  game_.Ok("advance 1.0");
  EXPECT_LT(Bus()->speed, 0.5f) << "no pedal before the controls are there";
  game_.Ok("advance 3.0");
  EXPECT_GT(Bus()->speed, 5.0f) << "held GAS counts from the moment the controls take touches";
  game_.Ok("finger up");
  game_.Ok("frames 1");
  EXPECT_EQ(world().services().vehicles->input.Combined().throttle, 0.0f) << "lifted, let go";
}

TEST_F(FunStart, TheGuidePointsAtTheRunsNextPickUp) {
  Load();
  StartDriving();
  EXPECT_FALSE(Active("Canvas/ControlPanel/GoalGuide/Box")) << "free driving has no goal";
  StartLevel("ch1");
  game_.Ok("frames 1");
  ASSERT_TRUE(Active("Canvas/ControlPanel/GoalGuide/Box"));
  const auto metres_to = [&](const std::string& path) {
    const glm::vec3 bus = Bus()->transform().position(), goal = Find(path)->transform().position();
    return glm::length(glm::vec2(goal.x - bus.x, goal.z - bus.z));
  };
  const auto shown = [&] {
    const std::string line =
        Find("Canvas/ControlPanel/GoalGuide/Box/Label")->GetComponent<engine::Text>()->text;
    return std::stof(line.substr(line.find(' ') + 1));
  };
  EXPECT_NEAR(shown(), metres_to(PickUp("Checkpoint 1", 1)), 1.0f);
  TouchAt(PickUp("Checkpoint 1", 1));
  MoveAway();
  EXPECT_NEAR(shown(), metres_to(PickUp("Checkpoint 1", 2)), 1.0f) << "on to the next ring";
}

}  // namespace
