#pragma once

#include <vector>

#include "platform/scene/ObjectRef.h"
#include "platform/time/Sequence.h"

namespace engine {
class Component;
}

namespace driving_scene {
class ChosenBus;
class StoryPanel;
}  // namespace driving_scene

// The race's start: one opponent bus of the scene's, picked at random and shown at scene start,
// then the count-down on the story panel ("3...", "2...", "1!!!", "GO!", in real time, the bus
// held by the parked drag from "2..." on), after which the opponents drive off, the race's
// traffic shows and START ENGINE comes up.
class RaceStart {
 public:
  RaceStart(engine::Component& owner, const std::vector<engine::ObjectRef>& opponents,
            const engine::ObjectRef& traffic, const engine::ObjectRef& startButton,
            const driving_scene::StoryPanel& story, const driving_scene::ChosenBus& bus)
      : owner_(owner),
        opponents_(opponents),
        traffic_(traffic),
        startButton_(startButton),
        story_(story),
        bus_(bus) {}

  // The index of the opponent shown, -1 when the scene has none.
  int ShowOneOpponent();
  // The agents of the opponents on show stop or go (the finish stops them).
  void SetStopped(bool stopped);
  // Run on the owner: `owner.StartSequence(race.CountDown())`.
  engine::Sequence CountDown();

 private:
  void Release();

  engine::Component& owner_;
  const std::vector<engine::ObjectRef>& opponents_;
  const engine::ObjectRef& traffic_;
  const engine::ObjectRef& startButton_;
  const driving_scene::StoryPanel& story_;
  const driving_scene::ChosenBus& bus_;
};
