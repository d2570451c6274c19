#pragma once

#include "platform/scene/ObjectRef.h"

namespace engine {
class Component;
}

namespace driving_scene {

// The watch-video offer that comes up every 30 s of game time once the engine is started and
// stays 4 s. It calls back into its owner's "ToggleActivation" and "DeactivateObject"
// operations by name, as the scene's own timers do, so a scene file or a script may call them
// too.
class WatchVideoPopUp {
 public:
  static constexpr double kEverySeconds = 30;
  static constexpr double kShownSeconds = 4;

  // `popUp` and `shown` are the owner's fields (the console reads them).
  WatchVideoPopUp(engine::Component& owner, const engine::ObjectRef& popUp, bool& shown)
      : owner_(owner), popUp_(popUp), shown_(shown) {}

  void OfferEvery30Seconds();  // from now on
  void Show();                 // unless it is up already: up, and down again in 4 s
  void Hide();

 private:
  engine::Component& owner_;
  const engine::ObjectRef& popUp_;
  bool& shown_;
};

}  // namespace driving_scene
