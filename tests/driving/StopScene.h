#pragma once

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "driving/BoardPassengersTrigger.h"
#include "driving/Bus.h"
#include "driving/BusStop.h"
#include "driving/DropOffPassenger.h"
#include "driving/Finish.h"
#include "driving/GameplayManager.h"
#include "driving/GameplaySoundController.h"
#include "driving/Passenger.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "support/HeadlessGame.h"

// A headless city scene cut down to one Career level: ground, a bus with its door, the first
// stop with three passengers, both board triggers, the gas station, the destination stop and the
// finish, and a scene controller whose fields point at them. The controller sits on a hidden
// object (its own start would set up a whole mode) and is published by hand. One step is one
// physics step of 0.02 s.
class StopScene : public testing::Test {
 protected:
  static constexpr float kRideHeight = 0.85f;  // the bus's origin on level ground
  static constexpr double kSlack = 0.05;       // seconds either side of a step of a timeline

  StopScene();

  engine::World& world() { return game_.engine().world(); }
  engine::PreferenceStore& store() { return game_.engine().prefs(); }
  void Steps(int count);
  // Game seconds since Mark(), in whole steps.
  void Mark() { marked_step_ = step_; }
  void At(double seconds);
  double Since() const { return (step_ - marked_step_) * engine::Clock::kFixedStep; }

  // Drives the bus into a trigger by putting it down there; the trigger notices it on the next
  // step, which becomes time 0.
  void EnterWithBus(engine::GameObject& trigger);
  void Select(int mode, int level = 0);

  engine::GameObject& Object(const std::string& name, const glm::vec3& position,
                             engine::GameObject* parent = nullptr);
  engine::GameObject& TriggerBox(const std::string& name, const glm::vec3& position,
                                 const glm::vec3& size, engine::GameObject* parent = nullptr);
  engine::Animator& AnimatorWith(engine::GameObject& object,
                                 const std::vector<std::string>& states);
  bool Shown(const engine::GameObject* object) const {
    return object && object->activeInHierarchy();
  }
  bool Played(const engine::GameObject* object, const std::string& state) const;
  bool HornOn() const;
  bool HudShown() const { return Shown(top_ui_) && Shown(controls_) && Shown(city_map_); }
  engine::VehicleController& Vehicle() const {
    return *bus_->GetComponent<engine::VehicleController>();
  }
  engine::Rigidbody& Body() const { return *bus_->GetComponent<engine::Rigidbody>(); }
  // Passengers of both kinds on show (the drop-off templates stay hidden).
  template <class T>
  std::vector<T*> OnShow() {
    std::vector<T*> shown;
    for (T* person : world().ComponentsOfType<T>()) {
      if (person->gameObject().activeInHierarchy()) shown.push_back(person);
    }
    return shown;
  }

  HeadlessGame game_;
  GameplayManager* manager_ = nullptr;
  engine::GameObject* overlay_ = nullptr;
  engine::GameObject *top_ui_ = nullptr, *controls_ = nullptr, *city_map_ = nullptr;
  engine::GameObject *win_menu_ = nullptr, *fail_menu_ = nullptr, *story_panel_ = nullptr;
  engine::GameObject* horn_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  engine::GameObject *bus_ = nullptr, *door_ = nullptr, *door_animator_ = nullptr;
  engine::GameObject *stop1_ = nullptr, *passengers_ = nullptr, *stop1_marker_ = nullptr;
  engine::GameObject *trigger1_ = nullptr, *park_point1_ = nullptr, *camera1_ = nullptr;
  engine::GameObject *gas_station_ = nullptr, *gas_marker_ = nullptr;
  engine::GameObject *trigger2_ = nullptr, *camera2_ = nullptr;
  engine::GameObject *stop2_ = nullptr, *drop_off_point_ = nullptr;
  engine::GameObject *finish_ = nullptr, *finish_park_point_ = nullptr, *finish_camera_ = nullptr;

 private:
  void BuildManager();
  void BuildBus();
  void BuildFirstStop();
  void BuildRestOfRoute();
  engine::GameObject& BoardTrigger(const std::string& name, const glm::vec3& position,
                                   engine::GameObject*& camera);
  engine::GameObject& DropOffTemplate(const std::string& name);

  long long step_ = 0;
  long long marked_step_ = 0;
};
