#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace engine {

// The chase camera of the vehicle kit: rides behind and above its target (its own `target`, else
// the kit's camera target, else the player vehicle), looking a little ahead of it, and takes the
// kit's far clip distance every frame (0 draws nothing: the interior view). Follows in
// LateUpdate, after the vehicles moved. It never ends inside the world: where a building, a
// canopy or a hill stands between the target and its place, it is pulled in along the ray from
// the target to just short of what the ray hit.
class DrivingCamera : public Component {
 public:
  ObjectRef target;
  float distance = 14.0f;   // metres behind the target
  float height = 5.5f;      // metres above it
  float lookAhead = 6.0f;   // metres ahead of it the camera aims at
  float followRate = 5.0f;  // per second: how fast it closes the gap to where it should be
  bool snapOnStart = true;  // starts in place rather than swooping in

  void Start() override;
  void LateUpdate() override;

 private:
  GameObject* Target() const;
  void Follow(float blend);
  // `position` pulled in towards `pivot` to stay clear of the world's colliders.
  glm::vec3 ClearOfTheWorld(const glm::vec3& pivot, const glm::vec3& position) const;
};

}  // namespace engine
