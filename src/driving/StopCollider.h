#pragma once

#include <vector>

#include "platform/scene/Component.h"

// An offroad pick-up zone (tag "pickup"): the passengers that walk to the bus when the offroad
// door opens. The offroad scene's pick-up cinematic drives them.
class StopCollider : public engine::Component {
 public:
  static StopCollider* instance;  // set when the object is created

  std::vector<engine::ObjectRef> passengers;

  void Awake() override;
  void OnDestroy() override;
};
