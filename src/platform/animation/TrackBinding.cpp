/*
 * Turns a track's path into an object once, then writes the track's sampled value into that object
 * whenever it is applied. Binding reports a missing object or component as a message, while
 * applying skips one without a word. The resolved pointer and the last key position are caches
 * that the const Apply updates, so a binding should keep being applied with the track it was made
 * for.
 */
#include "platform/animation/TrackBinding.h"

#include <fmt/format.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

// Walks one name per slash: "Panel/Icon" asks the root for "Panel", then that child for "Icon". An
// empty path names the root itself, and the first missing name ends the walk with null.
const GameObject* FindBelow(const GameObject& root, const std::string& path) {
  const GameObject* object = &root;
  size_t start = 0;
  while (object && start < path.size()) {
    const size_t slash = std::min(path.find('/', start), path.size());
    object = object->FindChild(path.substr(start, slash - start));
    start = slash + 1;
  }
  return object;
}

// The component of the track's type on `object`, with the field to write; null when missing.
std::pair<Component*, const FieldInfo*> FindField(const GameObject& object,
                                                  const AnimationTrack& track) {
  const TypeInfo* type = Types().Find(track.component);
  const FieldInfo* field = type ? type->FindField(track.field) : nullptr;
  if (!field) return {nullptr, nullptr};
  for (const auto& component : object.components()) {
    const Component& candidate = *component;
    // The match is on the exact runtime type, so a component of a class derived from the
    // registered one is passed over.
    if (std::type_index(typeid(candidate)) == type->type) return {component.get(), field};
  }
  return {nullptr, nullptr};
}

FieldValue ToFieldValue(TrackValue kind, const glm::vec4& v) {
  switch (kind) {
    case TrackValue::Bool:
      return v.x > 0.5f;
    case TrackValue::Float:
      return v.x;
    case TrackValue::Vec2:
      return glm::vec2(v);
    case TrackValue::Vec3:
      return glm::vec3(v);
    case TrackValue::Color:
      return Color{v.r, v.g, v.b, v.a};
  }
  return v.x;
}

}  // namespace

std::variant<TrackBinding, std::string> TrackBinding::Bind(const GameObject& root,
                                                           const AnimationTrack& track) {
  const GameObject* object = FindBelow(root, track.path);
  if (!object) return fmt::format("no object \"{}\" under \"{}\"", track.path, root.Path());
  if (track.target == TrackProperty::Field && !FindField(*object, track).first) {
    return fmt::format("object \"{}\" has no {} component", object->Path(), track.component);
  }
  return TrackBinding(object->ref());
}

GameObject* TrackBinding::Target(const World& world) const {
  // The pointer is trusted only while the membership version stands still; a null result is kept
  // the same way until the version moves.
  if (looked_up_at_ != world.membershipVersion()) {
    target_ = world.Resolve(object_);
    looked_up_at_ = world.membershipVersion();
  }
  return target_;
}

void TrackBinding::Apply(const World& world, const AnimationTrack& track, float time) const {
  GameObject* object = Target(world);
  if (!object) return;
  const glm::vec4 value = track.Sample(time, key_);
  Transform& transform = object->transform();
  switch (track.target) {
    case TrackProperty::Position:
      transform.SetLocalPosition(glm::vec3(value));
      break;
    case TrackProperty::Rotation:
      transform.SetLocalEulerAngles(glm::vec3(value));
      break;
    case TrackProperty::Scale:
      transform.SetLocalScale(glm::vec3(value));
      break;
    case TrackProperty::Active:
      // SetActive is called only when the sampled state differs from the current one; a value of
      // exactly 0.5 counts as inactive.
      if (object->activeSelf() != (value.x > 0.5f)) object->SetActive(value.x > 0.5f);
      break;
    case TrackProperty::Field: {
      // The component is looked up on every write, so one removed after Bind is skipped.
      auto [component, field] = FindField(*object, track);
      if (component) field->set(*component, ToFieldValue(track.value, value));
      break;
    }
  }
}

}  // namespace engine
