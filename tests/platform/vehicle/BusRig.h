#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

// A headless engine with flat ground and, on demand, a 10 t bus facing +Z. One Steps(n) is
// exactly n physics steps.
class BusRig {
 public:
  static constexpr float kBusMass = 10000.0f;
  // Where the bus's origin rides on level ground with the default wheels.
  static constexpr float kRideHeight = 0.85f;
  static constexpr float kTile = 100.0f;  // metres

  // Tiles, not one slab: Bullet's ray tests lose precision on huge boxes. The road runs
  // 1.8 km along +Z for top-speed runs.
  BusRig() {
    for (int x = -2; x < 2; ++x) {
      for (int z = -2; z < 18; ++z) {
        Slab("Ground", {(x + 0.5f) * kTile, -0.5f, (z + 0.5f) * kTile}, {kTile, 1.0f, kTile});
      }
    }
  }

  // A static box (or a trigger); colliders take their size when they join the simulation.
  engine::GameObject& Slab(const std::string& name, const glm::vec3& position,
                           const glm::vec3& size, float pitch_degrees = 0.0f,
                           bool trigger = false) {
    engine::GameObject& slab = world().CreateObject(name);
    slab.SetActive(false);
    slab.transform().SetLocalPosition(position);
    slab.transform().SetLocalEulerAngles({pitch_degrees, 0.0f, 0.0f});
    auto& box = slab.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    slab.SetActive(true);
    return slab;
  }

  engine::Engine& engine() { return engine_; }
  engine::World& world() { return engine_.world(); }
  engine::VehicleKit& kit() { return *engine_.world().services().vehicles; }

  // `setup` runs on the controller before the bus joins the simulation.
  template <class Setup>
  engine::VehicleController& Bus(const glm::vec3& position, Setup setup,
                                 const std::string& name = "Bus") {
    engine::GameObject& bus = world().CreateObject(name);
    bus.SetActive(false);
    bus.set_layer("Vehicle");
    bus.transform().SetLocalPosition(position);
    auto& box = bus.AddComponent<engine::BoxCollider>();
    box.size = {2.5f, 2.6f, 12.0f};
    box.center = {0.0f, 1.2f, 0.0f};
    bus.AddComponent<engine::Rigidbody>().mass = kBusMass;
    auto& controller = bus.AddComponent<engine::VehicleController>();
    for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
      world().CreateObject(wheel, &bus);
      controller.wheelNames.push_back(wheel);
    }
    setup(controller);
    bus.SetActive(true);
    return controller;
  }
  engine::VehicleController& Bus(const glm::vec3& position = {0.0f, kRideHeight, 0.0f}) {
    return Bus(position, [](engine::VehicleController&) {});
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      engine_.Frame(engine::Clock::kFixedStep, engine::Clock::kFixedStep);
    }
  }
  void Seconds(double seconds) {
    Steps(static_cast<int>(seconds / engine::Clock::kFixedStep + 0.5));
  }
  // Steps until `done` holds or `limit` seconds passed; returns the seconds it took.
  template <class Done>
  double SecondsUntil(Done done, double limit) {
    for (int step = 0; step * engine::Clock::kFixedStep < limit; ++step) {
      if (done()) return step * engine::Clock::kFixedStep;
      Steps(1);
    }
    return limit;
  }

  std::string Run(const std::string& line) {
    const auto reply = engine_.console().Execute(line);
    return reply ? reply->Format() : "";
  }

  static glm::vec3 Position(const engine::VehicleController& bus) {
    return bus.transform().position();
  }

 private:
  engine::Engine engine_{engine::EngineConfig{}};
};
