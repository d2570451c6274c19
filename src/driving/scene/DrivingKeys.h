#pragma once

#include <functional>

namespace engine {
class Input;
}

namespace driving_scene {

// The bound keys and controller buttons of the bus's own HUD: horn (held), lights, indicators,
// hazard, camera and pause. Each runs the operation its HUD button runs in the scene. The pedals
// and the wheel reach the bus through the driving input, not through here.
struct DrivingKeyOperations {
  std::function<void(bool)> horn;  // true when held, false when let go
  std::function<void()> lights, indicatorLeft, indicatorRight, hazard, camera;
  std::function<void()> pause, resume;
  // The HUD is shown and the player drives: the buttons could be pressed.
  std::function<bool()> driving;
  std::function<bool()> paused;  // the pause panel is up
};

// Read once a frame by the scene's controller. While paused only the pause key acts (it
// resumes); while the HUD is hidden (opening, cut-scenes, result menus) none does. An operation
// a scene lacks is left empty and its key does nothing there.
class DrivingKeys {
 public:
  explicit DrivingKeys(DrivingKeyOperations operations) : ops_(std::move(operations)) {}

  void Read(const engine::Input* input);

 private:
  void ReadHorn(bool held);

  DrivingKeyOperations ops_;
  bool horn_held_ = false;  // the horn sounds because of the keys
};

}  // namespace driving_scene
