#pragma once

#include <vector>

#include "platform/scene/Component.h"

// A stop inside a level root. Child 0 of its object is the group of waiting passengers, each
// with a Passenger. The destination stop also holds the "Drop Off Point".
class BusStop : public engine::Component {
 public:
  // The stop whose object started last: the stop of the level on show, as the other levels'
  // roots stay hidden and never start.
  static BusStop* instance;

  void Start() override;
  void OnDestroy() override;

  // Every waiting passenger walks to the bus's door.
  void BoardAtBusStop();
  void DropAtBusStop();

  // Clones the two drop-off passengers `templates` (the scene controller's) at the object tagged
  // "Door", one second apart (game time). Run by whichever behaviour starts a drop-off.
  static engine::Sequence DropPassengers(engine::World& world,
                                         std::vector<engine::ObjectRef> templates);
};
