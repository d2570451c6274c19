/*
 * Builds a small driving world for tests of the bus: a flat slab of road, a switched-off holder
 * with the controller and its sounds, and a fully wired bus. SetUp makes them in that order, and
 * the controller is reachable through static pointers and the City scene slot before the bus
 * wakes. Tests then call behaviours directly or run frames, and look at the objects through the
 * fixture's pointers. TearDown takes the controller out of the slot and clears the static
 * pointers, which would otherwise outlast the game they point into.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "driving/Bus.h"
#include "driving/CoinCollecting.h"
#include "driving/GameplayManager.h"
#include "driving/GameplaySoundController.h"
#include "driving/Player.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/vehicle/VehicleController.h"
#include "support/HeadlessGame.h"

// A flat road with one bus template's worth of parts on it, and the city controller's pieces the
// bus behaviours reach: the controller and its sounds sit on hidden holders (their own start-up
// stays out of these tests) and are published by hand.
class BusFixture : public testing::Test {
 protected:
  static constexpr float kRideHeight = 0.85f;  // the bus origin above the road, default wheels
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    // One metre thick and centred at -0.5, so the road's surface lies at y = 0 and heights can be
    // read straight from it.
    Slab("Ground", {0, -0.5f, 0}, {400, 1, 400});
    BuildController();
    BuildBus();
  }

  void TearDown() override {
    if (GameplayManager* city = GameplayManager::instance) {
      // Withdrawn while the controller still exists: game_ is destroyed only after TearDown, and
      // the slot must not keep a seam of a dead world. The instance pointer is needed for this, so
      // it is cleared afterwards.
      WithdrawDrivingScene(DrivingScene::Slot::City, &city->Seam());
    }
    GameplayManager::instance = nullptr;
    GameplaySoundController::instance = nullptr;
  }

  engine::World& world() { return game_.engine().world(); }
  engine::PreferenceStore& prefs() { return game_.engine().prefs(); }

  void Frames(int count) { game_.engine().RunFrames(count); }
  // Rounds to the nearest whole frame, so 0.3 s is 18 frames and 2.9 s is 174; without the added
  // half, a quotient just under a whole number would lose a frame.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  engine::GameObject& Slab(const std::string& name, const glm::vec3& position,
                           const glm::vec3& size, bool trigger = false) {
    engine::GameObject& slab = world().CreateObject(name);
    // Switched off while it is put together, so that the box comes alive with its place, size and
    // trigger flag already set.
    slab.SetActive(false);
    slab.transform().SetLocalPosition(position);
    auto& box = slab.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    slab.SetActive(true);
    return slab;
  }

  // An object with a tag, shown unless asked, at `position`.
  engine::GameObject& Thing(const std::string& name, const std::string& tag,
                            const glm::vec3& position = glm::vec3(0.0f), bool shown = true,
                            engine::GameObject* parent = nullptr) {
    // It gets no collider, so physics reports no contact with it; tests hand it to OnTriggerEnter
    // themselves.
    engine::GameObject& object = world().CreateObject(name, parent);
    object.set_tag(tag);
    object.transform().SetLocalPosition(position);
    object.SetActive(shown);
    return object;
  }

  // Takes the parents into account: a lamp switched on under a hidden bus does not count as shown.
  static bool Shown(const engine::GameObject& object) { return object.activeInHierarchy(); }

  // These point at objects owned by the world inside game_. They are null until SetUp has run and
  // must not be used after the game is gone.
  GameplayManager* manager = nullptr;
  GameplaySoundController* sounds = nullptr;
  engine::AudioSource* scream = nullptr;
  engine::GameObject* confetti = nullptr;
  engine::GameObject* prize = nullptr;
  engine::GameObject* resetPoint = nullptr;

  engine::GameObject* bus = nullptr;
  Bus* busBehaviour = nullptr;
  engine::VehicleController* vehicle = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::GameObject *leftLamps = nullptr, *rightLamps = nullptr, *headLamps = nullptr;
  engine::GameObject* explosion = nullptr;

  HeadlessGame game_;

 private:
  void BuildController() {
    engine::GameObject& holder = world().CreateObject("GameplayManager");
    holder.SetActive(false);
    manager = &holder.AddComponent<GameplayManager>();
    sounds = &holder.AddComponent<GameplaySoundController>();
    GameplayManager::instance = manager;
    PublishDrivingScene(DrivingScene::Slot::City, &manager->Seam());
    GameplaySoundController::instance = sounds;

    // The source sits on its own active object, not on the hidden holder, and the sound controller
    // refers to it by object id.
    engine::GameObject& source = world().CreateObject("Scream");
    scream = &source.AddComponent<engine::AudioSource>();
    sounds->scream.id = source.id();
    manager->passengerAudioClips = {"scream1", "scream2", "scream3"};

    confetti = &Thing("CoinsConfetti", "Untagged", {0, 0, 0}, false);
    prize = &Thing("HighwayPrize", "Untagged", {0, 0, 0}, false);
    // Starts at the origin, unturned, so a test can tell a moved reset point from an untouched
    // one.
    resetPoint = &Thing("Reset Point", "Reset Point");
    manager->coinsConfetti = confetti->ref();
    manager->HighwayPrize = prize->ref();
    manager->respawnTransform = resetPoint->ref();
  }

  void BuildBus() {
    bus = &world().CreateObject("Bus");
    // Stays off until the parts below are added and the references filled in; the behaviours then
    // wake together and find each other and their lamps in place.
    bus->SetActive(false);
    bus->set_tag("Player");
    bus->set_layer("Vehicle");
    bus->transform().SetLocalPosition({0, kRideHeight, 0});
    auto& box = bus->AddComponent<engine::BoxCollider>();
    // From 0.1 below the bus origin to 2.5 above it. With the origin 0.85 above the road, the
    // box's underside clears the surface by 0.75, leaving the wheels to carry the bus. Its length
    // runs from z = -6 to 6.
    box.size = {2.5f, 2.6f, 12.0f};
    box.center = {0.0f, 1.2f, 0.0f};
    body = &bus->AddComponent<engine::Rigidbody>();
    body->mass = 10000.0f;
    vehicle = &bus->AddComponent<engine::VehicleController>();
    busBehaviour = &bus->AddComponent<Bus>();
    auto& player = bus->AddComponent<Player>();
    bus->AddComponent<CoinCollecting>();

    // Children of the bus, so they move with it, and hidden at first, so a test sees them appear
    // only when a behaviour shows them.
    leftLamps = &Thing("Left Indicators", "Untagged", {}, false, bus);
    rightLamps = &Thing("Right Indicators", "Untagged", {}, false, bus);
    headLamps = &Thing("Head Lights", "Untagged", {}, false, bus);
    explosion = &Thing("Explosion", "Untagged", {}, false, bus);
    busBehaviour->leftIndicators = leftLamps->ref();
    busBehaviour->rightIndicators = rightLamps->ref();
    busBehaviour->headLights = headLamps->ref();
    player.Explosion = explosion->ref();
    bus->SetActive(true);
  }
};
