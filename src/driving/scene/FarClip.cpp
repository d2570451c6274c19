/*
 * Picks a view distance by device memory and keeps it in the two places that can hold it, a
 * camera's lens and the chase camera's setting. FarClip prefers the lens, and SetFarClip writes
 * both so that they agree.
 */
#include "driving/scene/FarClip.h"

#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/VehicleKit.h"

namespace driving_scene {

namespace {

engine::Camera* LensOf(const engine::Component& owner, const engine::ObjectRef& camera) {
  engine::GameObject* object = owner.Resolve(camera);
  return object ? object->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

float FarClipByMemory::For(int memory_mb, float authored) const {
  // The limits differ at their edges: with 2000 and 4000, exactly 2000 gives `near`, exactly 4000
  // still gives `authored`, and 4001 gives `far`.
  if (memory_mb <= smallMB) return near;
  if (memory_mb > bigMB) return far;
  return authored;
}

float FarClipByMemory::ForDevice(const engine::Component& owner, float authored) const {
  const engine::Device* device = owner.services().device;
  // Without a device service the assumed memory goes through the same limits.
  return For(device ? device->SystemMemoryMB() : unknownMB, authored);
}

float FarClip(const engine::Component& owner, const engine::ObjectRef& camera) {
  if (const engine::Camera* lens = LensOf(owner, camera)) return lens->farClipPlane;
  const engine::VehicleKit* kit = owner.services().vehicles;
  return kit ? kit->camera.farClip : 0.0f;
}

void SetFarClip(const engine::Component& owner, const engine::ObjectRef& camera, float metres) {
  // Each write stands alone, so a missing kit or lens does not stop the other.
  if (engine::VehicleKit* kit = owner.services().vehicles) kit->camera.farClip = metres;
  if (engine::Camera* lens = LensOf(owner, camera)) lens->farClipPlane = metres;
}

}  // namespace driving_scene
