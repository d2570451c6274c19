#pragma once

#include "minigames/overload/OneTouch.h"
#include "platform/scene/Component.h"

// An alternative pick-up passenger: walks to `movepos` while the finger is down and, through the
// door, to the next free seat of the bus at the stop, at one and a half times its speed.
class sampletry : public engine::Component {
 public:
  static constexpr float kSeatPace = 1.5f;

  engine::ObjectRef movepos;  // authored walk target
  float speed = 4.0f;         // world units a second
  engine::ObjectRef lastpos;  // its seat, or its own child 0
  bool movelastpos = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::GameObject& other) override;

 private:
  overload::OneTouch touch_;
};
