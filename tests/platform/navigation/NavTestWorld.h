#pragma once

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <string>

#include "../TestWorld.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshStore.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Navigation.h"

// A test world with navigation: flat ground whose top is y = 0, obstacles and agents.
struct NavTestWorld {
  engine::Navigation nav;  // declared first: outlives the world and its agents
  TestWorld test;

  // Each test starts as the app does, with no mesh or cut tile kept from another.
  NavTestWorld() {
    engine::NavMeshStore::Clear();
    test.world.mutable_services().navigation = &nav;
  }

  engine::GameObject& Ground(float width = 20.0f, float depth = 20.0f) {
    engine::GameObject& ground = test.world.CreateObject("Ground");
    ground.AddComponent<engine::NavMeshSurface>().size = {width, 1.0f, depth};
    return ground;
  }
  // A box standing on the ground, centred on (x, z), `size` wide (x) and deep (z).
  engine::GameObject& Obstacle(glm::vec2 at, glm::vec2 size) {
    engine::GameObject& box = test.world.CreateObject("Obstacle");
    box.transform().SetLocalPosition({at.x, 0.0f, at.y});
    box.AddComponent<engine::NavMeshObstacle>().size = {size.x, 2.0f, size.y};
    return box;
  }
  engine::NavMeshAgent& Agent(const std::string& name, glm::vec3 at, glm::vec3 destination) {
    engine::GameObject& object = test.world.CreateObject(name);
    object.transform().SetLocalPosition(at);
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    agent.SetDestination(destination);
    return agent;
  }
};

inline glm::vec3 PositionOf(const engine::Component& c) { return c.transform().position(); }

inline float FlatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2{a.x - b.x, a.z - b.z});
}

// Distance on the ground plane from `p` to the footprint of a box centred on `at`.
inline float DistanceToFootprint(glm::vec3 p, glm::vec2 at, glm::vec2 size) {
  const float dx = std::max(std::abs(p.x - at.x) - size.x / 2, 0.0f);
  const float dz = std::max(std::abs(p.z - at.y) - size.y / 2, 0.0f);
  return glm::length(glm::vec2{dx, dz});
}
