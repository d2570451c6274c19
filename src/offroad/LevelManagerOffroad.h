#pragma once

#include <vector>

#include "platform/scene/Component.h"

// A level's opening cut-scene: once it has run its time, the cut-scene objects make way for the
// playable ones and the chosen bus and the driving camera appear. Shown again, it starts over.
class LevelManagerOffroad : public engine::Component {
 public:
  std::vector<engine::ObjectRef> thingsToDeActive;
  std::vector<engine::ObjectRef> thingsToActive;
  float timerForCutScene = 0.0f;  // seconds

  void OnEnable() override;

 private:
  engine::Sequence EndOfCutScene();
};
