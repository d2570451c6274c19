#pragma once

#include "platform/scene/Component.h"

// The celebrating character of a win: keeps walking the way its child 0 lies, and turns about
// on the "changerot" and "changerot1" pads, so two pads make it walk to and fro.
class winanim : public engine::Component {
 public:
  float speed = 7.0f;     // world units a second
  engine::ObjectRef pos;  // its child 0

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::GameObject& other) override;
};
