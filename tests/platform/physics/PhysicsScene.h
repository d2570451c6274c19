/*
 * Gives the physics tests a small world in which a frame and a physics step coincide. The
 * constructor hooks the physics step into the world's frame, and Steps then drives frames with the
 * fixed step as their length. The builder methods share one path: create the object, place it,
 * hide it, add and fill its components, then show it so that the physics reads finished fields.
 * Contact hooks append text to a journal owned by the test, which CountOf searches afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/device/SystemDevice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

// A world wired to a fresh physics world; one frame is exactly one physics step.
struct PhysicsScene {
  engine::PhysicsWorld physics;  // outlives the world, as in the engine
  engine::Clock clock;
  engine::MemoryPreferenceStore prefs;
  engine::SystemDevice device{engine::DeviceOverrides{2048, "Test", true, false}};
  // The services are pointers to the members above. Members are built in declaration order and
  // destroyed in reverse, so the world has to stay below everything it points to.
  engine::World world{
      engine::Services{.clock = &clock, .prefs = &prefs, .device = &device, .physics = &physics}};

  PhysicsScene() {
    // The callback keeps this scene's address, so a scene has to stay where it was constructed.
    world.SetPhysicsStep([this] { physics.Step(); });
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i)
      world.Frame(engine::Clock::kFixedStep, engine::Clock::kFixedStep);
  }

  engine::GameObject& Object(const std::string& name, const glm::vec3& position) {
    engine::GameObject& object = world.CreateObject(name);
    object.transform().SetLocalPosition(position);
    return object;
  }
  // Components read their fields when they join the simulation: build hidden, then show.
  template <class Build>
  engine::GameObject& Built(const std::string& name, const glm::vec3& position, Build build) {
    engine::GameObject& object = Object(name, position);
    object.SetActive(false);
    build(object);
    object.SetActive(true);
    return object;
  }
  // A static box of the world.
  engine::GameObject& Wall(const std::string& name, const glm::vec3& position,
                           const glm::vec3& size) {
    // Capturing by reference works because Built runs the lambda before it returns; a stored
    // lambda would outlive size.
    return Built(name, position, [&](engine::GameObject& object) {
      object.AddComponent<engine::BoxCollider>().size = size;
    });
  }
  // The slab is 1 m thick and centred at y = -0.5, which puts its top at y = 0. A unit crate
  // resting on it has its centre at y = 0.5.
  engine::GameObject& Ground() { return Wall("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
  // A trigger box.
  engine::GameObject& Volume(const std::string& name, const glm::vec3& position,
                             const glm::vec3& size) {
    return Built(name, position, [&](engine::GameObject& object) {
      auto& box = object.AddComponent<engine::BoxCollider>();
      box.size = size;
      box.isTrigger = true;
    });
  }
  // A box body.
  engine::GameObject& Crate(const std::string& name, const glm::vec3& position,
                            const glm::vec3& size = glm::vec3(1.0f), float mass = 1.0f,
                            bool kinematic = false) {
    return Built(name, position, [&](engine::GameObject& object) {
      object.AddComponent<engine::BoxCollider>().size = size;
      auto& body = object.AddComponent<engine::Rigidbody>();
      body.mass = mass;
      body.isKinematic = kinematic;
    });
  }
  engine::GameObject& Ball(const std::string& name, const glm::vec3& position, float radius) {
    return Built(name, position, [&](engine::GameObject& object) {
      object.AddComponent<engine::SphereCollider>().radius = radius;
      object.AddComponent<engine::Rigidbody>();
    });
  }
  static engine::Rigidbody& Body(engine::GameObject& object) {
    // The pointer is dereferenced unchecked, so the object must already carry a Rigidbody.
    return *object.GetComponent<engine::Rigidbody>();
  }
};

// Records every contact call as "self:Hook:other".
class ContactLog : public engine::Component {
 public:
  explicit ContactLog(std::vector<std::string>& journal) : journal_(journal) {}
  void OnTriggerEnter(engine::GameObject& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(engine::GameObject& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(engine::GameObject& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(engine::GameObject& other) override { Note("CollisionEnter", other); }

 private:
  void Note(const std::string& hook, const engine::GameObject& other) {
    journal_.push_back(gameObject().name() + ":" + hook + ":" + other.name());
  }
  // Several logs may share one journal, and their entries then interleave in the order of the
  // calls.
  std::vector<std::string>& journal_;
};

inline int CountOf(const std::vector<std::string>& journal, const std::string& entry) {
  int count = 0;
  // Whole entries are compared, so a name that merely begins with the wanted one does not count.
  for (const std::string& line : journal) count += line == entry ? 1 : 0;
  return count;
}
