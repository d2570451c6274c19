#pragma once

#include <cstdint>
#include <typeindex>

namespace engine {

class GameObject;
class World;

// A checked handle to a scene object: ids are never reused within a run, so a reference to a
// destroyed object resolves to "gone" (nullptr) instead of dangling.
struct ObjectRef {
  uint64_t id = 0;

  bool empty() const { return id == 0; }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// A reference to the component of type T on a scene object. Scene files author it as the object's
// path; the loader refuses an object that lacks a T.
template <class T>
struct Ref : ObjectRef {
  using Component = T;
};

}  // namespace engine
