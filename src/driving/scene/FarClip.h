#pragma once

#include "platform/scene/ObjectRef.h"

namespace engine {
class Component;
}

namespace driving_scene {

// How far the exterior camera sees on a device with this much memory, metres: `near` at or
// below `smallMB`, `far` above `bigMB`, the authored distance in between. A device that does not
// say is taken to have `unknownMB`.
struct FarClipByMemory {
  int smallMB = 0;
  float near = 0.0f;
  int bigMB = 0;
  float far = 0.0f;
  int unknownMB = 0;

  float For(int memory_mb, float authored) const;
  // For this device's memory.
  float ForDevice(const engine::Component& owner, float authored) const;
};

// The driving camera's far clip, metres: the lens of `camera` when it has one, else the chase
// camera's setting.
float FarClip(const engine::Component& owner, const engine::ObjectRef& camera);
// Sets both the chase camera's setting and the lens of `camera` (0 draws nothing: the interior
// view hides the outside).
void SetFarClip(const engine::Component& owner, const engine::ObjectRef& camera, float metres);

}  // namespace driving_scene
