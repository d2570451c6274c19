#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace engine {

// Shakes the camera of this object: a crash or an explosion calls Shake. The shake fades out
// over `duration`; the renderer adds offset() to the camera's position.
class CameraShake : public Component {
 public:
  float duration = 0.4f;    // seconds of game time
  float magnitude = 0.25f;  // metres at the start

  void Shake() { ShakeBy(magnitude); }
  void ShakeBy(float metres);
  void Update() override;
  // Hiding the camera ends its sequence: the shake must not stay frozen on when shown again.
  void OnDisable() override;
  // In world space; zero when not shaking.
  glm::vec3 offset() const;
  bool shaking() const { return shaking_; }

 private:
  Sequence Run();
  uint64_t sequence_ = 0;
  float strength_ = 0;
  float elapsed_ = 0;
  bool shaking_ = false;
};

}  // namespace engine
