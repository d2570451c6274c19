#pragma once

#include "driving/DrivingScene.h"
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace driving_scene {

// A timed wait in a sequence that works on the driving scene its owner (`reader`) plays: when
// the wait is over the sequence goes on with that scene's controller, looked up again, and ends
// quietly when there is none any more (the scene unloaded, or its controller went, between two
// steps). `DrivingScene& scene = co_await WaitInScene(*this, 0.5);`
class SceneWait {
 public:
  SceneWait(const engine::Component& reader, engine::detail::WaitAwaiter wait)
      : reader_(reader), wait_(engine::Guarded(std::move(wait), [&reader] {
          return ActiveDrivingScene(reader) != nullptr;
        })) {}

  bool await_ready() const noexcept { return false; }  // a timed wait always waits
  void await_suspend(engine::Sequence::Handle handle) { wait_.await_suspend(handle); }
  DrivingScene& await_resume() const { return *ActiveDrivingScene(reader_); }

 private:
  const engine::Component& reader_;
  engine::detail::WaitAwaiter wait_;
};

inline SceneWait WaitInScene(const engine::Component& reader, double seconds) {
  return {reader, engine::Wait(seconds)};
}
inline SceneWait WaitRealtimeInScene(const engine::Component& reader, double seconds) {
  return {reader, engine::WaitRealtime(seconds)};
}

}  // namespace driving_scene
