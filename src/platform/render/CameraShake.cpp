#include "platform/render/CameraShake.h"

#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace engine {

void CameraShake::ShakeBy(float metres) {
  // A new hit restarts the fade at the stronger of the two.
  strength_ = shaking_ ? std::max(metres, strength_ * (1 - elapsed_ / duration)) : metres;
  elapsed_ = 0;
  if (sequence_) StopSequence(sequence_);
  sequence_ = StartSequence(Run());
}

Sequence CameraShake::Run() {
  shaking_ = true;
  co_await Wait(duration);
  shaking_ = false;
  sequence_ = 0;
}

void CameraShake::OnDisable() {
  if (sequence_) StopSequence(sequence_);
  sequence_ = 0;
  shaking_ = false;
}

void CameraShake::Update() {
  if (shaking_) elapsed_ += static_cast<float>(time().deltaTime());
}

glm::vec3 CameraShake::offset() const {
  if (!shaking_ || duration <= 0) return glm::vec3(0.0f);
  const float fade = std::max(0.0f, 1 - elapsed_ / duration);
  // Two incommensurate frequencies so the shake never settles into a visible loop.
  const float x = std::sin(elapsed_ * 71.0f) * std::cos(elapsed_ * 23.0f);
  const float y = std::sin(elapsed_ * 59.0f + 1.3f);
  return (transform().right() * x + transform().up() * y) * (strength_ * fade);
}

}  // namespace engine
