#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/scene/TypeRegistry.h"
#include "traffic/CarPath.h"
#include "traffic/NodeScript.h"
#include "traffic/TrafficTypes.h"

// One node of a path built by PathFixture.
struct NodeDef {
  glm::vec3 position;
  float speed = 10.0f;
  bool curve = false;
  bool stop = false;
  bool smooth = false;
  float stop_time = 1.0f;
  float entry = 2.0f;
  float exit = 2.0f;
};

// A physics world (one frame is one 0.02 s step) with vehicles on node paths built as the
// content tools write them: the nodes are children of a "NodeParent", linked both ways, curve
// ends computed, and the vehicle lists them.
class PathFixture : public testing::Test {
 protected:
  void SetUp() override {
    // Delayed calls and the console find operations through the registry.
    RegisterTrafficTypes(engine::Types());
    engine::log::ClearRecent();
  }

  struct Vehicle {
    engine::GameObject* object;
    CarPath* path;
    std::vector<NodeScript*> nodes;
  };

  Vehicle Build(const std::vector<NodeDef>& defs, bool repeat = true,
                glm::vec3 start = glm::vec3(1e9f)) {
    engine::World& w = scene_.world;
    engine::GameObject& car = w.CreateObject("Car");
    engine::GameObject& parent = w.CreateObject("NodeParent");
    Vehicle v{&car, nullptr, {}};
    for (size_t i = 0; i < defs.size(); ++i) {
      engine::GameObject& node = w.CreateObject("Node " + std::to_string(i), &parent);
      node.transform().SetLocalPosition(defs[i].position);
      auto& script = node.AddComponent<NodeScript>();
      script.Speed = defs[i].speed;
      script.CurvePoint = defs[i].curve;
      script.StopPoint = defs[i].stop;
      script.SmoothStopping = defs[i].smooth;
      script.StopTime = defs[i].stop_time;
      script.EntryDistance = defs[i].entry;
      script.ExitDistance = defs[i].exit;
      script.Car = car.ref();
      v.nodes.push_back(&script);
    }
    const size_t n = v.nodes.size();
    for (size_t i = 0; i < n; ++i) {
      const bool first = i == 0, last = i + 1 == n;
      if (!first || repeat) v.nodes[i]->BefNode = v.nodes[(i + n - 1) % n]->gameObject().ref();
      if (!last || repeat) v.nodes[i]->AftNode = v.nodes[(i + 1) % n]->gameObject().ref();
    }
    for (NodeScript* node : v.nodes) {
      if (node->CurvePoint) node->UpdateCurvePoints();
    }
    car.transform().SetLocalPosition(start.x > 1e8f && n > 0 ? defs[0].position : start);
    v.path = &car.AddComponent<CarPath>();
    v.path->Repeat = repeat;
    v.path->NodeParent = parent.ref();
    for (NodeScript* node : v.nodes) v.path->Nodes.push_back(node->gameObject().ref());
    return v;
  }

  void Steps(int count) { scene_.Steps(count); }
  // Steps until `done` holds, at most `limit` steps; returns how many it took (or limit + 1).
  template <class Done>
  int StepsUntil(Done done, int limit = 100000) {
    for (int i = 0; i <= limit; ++i) {
      if (done()) return i;
      Steps(1);
    }
    return limit + 1;
  }

  static bool Logged(const std::string& message) {
    const auto lines = engine::log::Recent();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(message) != std::string::npos;
    });
  }
  static glm::vec3 At(const Vehicle& v) { return v.object->transform().position(); }
  size_t Running(const Vehicle& v) { return scene_.world.scheduler().RunningCount(v.path); }

  PhysicsScene scene_;
};
