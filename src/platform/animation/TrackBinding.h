#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "platform/animation/AnimationTrack.h"
#include "platform/scene/ObjectRef.h"

namespace engine {

class GameObject;
class World;

// Where one track writes: the object its path names under the animator's object. The object is
// held by id and looked up again whenever objects have come or gone since the last write, so a
// child destroyed while a state plays is skipped.
class TrackBinding {
 public:
  // The binding, or the fault: no object at the path, or (field tracks) no such component on it.
  static std::variant<TrackBinding, std::string> Bind(const GameObject& root,
                                                      const AnimationTrack& track);
  // Writes the track's value at `time` seconds into its object.
  void Apply(const World& world, const AnimationTrack& track, float time) const;

 private:
  explicit TrackBinding(ObjectRef object) : object_(object) {}
  GameObject* Target(const World& world) const;
  ObjectRef object_;
  mutable GameObject* target_ = nullptr;
  mutable uint64_t looked_up_at_ = 0;  // the world's membership version then; 0: never
  mutable size_t key_ = 0;             // where the last sample was (AnimationTrack::Sample)
};

}  // namespace engine
