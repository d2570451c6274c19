#pragma once

#include <string>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

// A light shining along the object's forward (+Z). "Directional" is the sun (the first one
// found lights every view); "Point" and "Spot" (headlights, street lamps) reach `range` metres.
class Light : public Component {
 public:
  std::string lightType = "Directional";
  Color color;
  float intensity = 1;
  float range = 10;      // metres
  float spotAngle = 45;  // full cone angle, degrees

  void Awake() override;
};

}  // namespace engine
