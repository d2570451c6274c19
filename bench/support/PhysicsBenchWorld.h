#pragma once

#include "platform/device/SystemDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

// An engine world of a physics benchmark's own: its physics, a clock, in-memory preferences and a
// bench phone, as the app hands them to a scene. The physics outlives the world's bodies.
struct PhysicsBenchWorld {
  engine::PhysicsWorld physics;
  engine::Clock clock;
  engine::MemoryPreferenceStore prefs;
  engine::SystemDevice device{engine::DeviceOverrides{2048, "Bench", true, false}};
  engine::World world{
      engine::Services{.clock = &clock, .prefs = &prefs, .device = &device, .physics = &physics}};
};
