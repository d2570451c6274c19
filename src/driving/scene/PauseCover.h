#pragma once

#include <cstdint>

#include "platform/scene/ObjectRef.h"
#include "platform/time/Sequence.h"

namespace engine {
class Component;
}

namespace driving_scene {

// A scene's pause sequence, of which one runs at a time: a second pause starts it again, and a
// resume ends it wherever it is, so none of its later steps lands on the running game.
class PauseCover {
 public:
  // The cover over a frozen scene (the waits in real time): the cover up and the clock stopped,
  // the interstitial `coverSeconds` later, and `afterAdSeconds` on the cover lifted over the
  // pause panel.
  struct Timing {
    double coverSeconds = 0;
    double afterAdSeconds = 0;
  };

  // `cover` and `panel` are the owner's fields.
  PauseCover(engine::Component& owner, const engine::ObjectRef& cover,
             const engine::ObjectRef& panel, Timing timing)
      : owner_(owner), cover_(cover), panel_(panel), timing_(timing) {}

  // Runs `sequence` as the pause sequence, ending one that runs.
  void Run(engine::Sequence sequence);
  // The pause sequence is over (its last step calls it).
  void Finished() { running_ = 0; }
  // Ends the pause sequence wherever it is.
  void End();
  // The pause sequence runs, or its panel is up.
  bool Paused() const;

  // The frozen scene's pause: the smart banner down, the cover sequence run.
  void Pause();
  // Its resume: the sequence ended, cover and panel down, the clock running, the smart banner.
  void Resume();

 private:
  engine::Sequence CoverFrozenScene();

  engine::Component& owner_;
  const engine::ObjectRef& cover_;
  const engine::ObjectRef& panel_;
  Timing timing_;
  uint64_t running_ = 0;  // the pause sequence running, 0 none
};

}  // namespace driving_scene
