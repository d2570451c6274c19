#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

// What a track drives on its object.
enum class TrackProperty {
  Position,  // local position, metres (canvas units on a canvas)
  Rotation,  // local Euler angles, degrees; blended per angle so a key may turn past 180
  Scale,     // local scale
  Active,    // the object's own active flag
  Field,     // a registered field of one of the object's components ("CanvasGroup.alpha")
};

// How a track's values blend: Bool steps (each key holds until the next), the rest are linear.
enum class TrackValue { Bool, Float, Vec2, Vec3, Color };

struct Keyframe {
  float time = 0;      // seconds from the start of the state
  glm::vec4 value{0};  // unused channels stay 0; a Bool is 0 or 1; a Color is r, g, b, a
};

// One animated property of one object, as keys over time.
struct AnimationTrack {
  std::string path;      // child path from the animator's object ("Panel/Title"); "" is itself
  std::string property;  // as authored: "position", "active", "Text.color", ...
  TrackProperty target = TrackProperty::Position;
  TrackValue value = TrackValue::Vec3;
  // Field tracks: the component type and field, by name (type infos are re-made when types are
  // registered again, so none is held here).
  std::string component;
  std::string field;
  std::vector<Keyframe> keys;  // at least one, times strictly increasing

  // The value at `time` seconds; before the first key the first value, after the last the last.
  glm::vec4 Sample(float time) const;
  // The same, looking first between key `hint` and the next (where the last sample was, for a
  // track played on), and leaving there the key the value came from.
  glm::vec4 Sample(float time, size_t& hint) const;
};

}  // namespace engine
