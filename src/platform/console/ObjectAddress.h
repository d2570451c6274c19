#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// The objects a console address names. An address is a path as scene files write one
// ("Canvas/Panel/Button", templates "@Bus/door"); it may start below a root, so a bare name
// ("Bus 3(Clone)") or a tail ("Bus 3(Clone)/indicator_l") names every object whose path ends
// so. A path written in full from its root names that object alone, whatever else ends the same.
// Hidden objects are named too; objects being destroyed are not, nor templates unless the
// address starts with "@".
std::vector<GameObject*> ObjectsAt(const World& world, const std::string& address);

// The one object an address names, or why there is not one: "no object at ..." or, when it
// names several, "\"X\" names 3 objects: A/X, B/X, C/X".
struct AddressedObject {
  GameObject* object = nullptr;
  std::string fault;
};
AddressedObject ObjectAt(const World& world, const std::string& address);

// Takes an address off the front of `text`: a double-quoted one (spaces allowed) or the first
// word. The rest, trimmed, stays in `text`. Empty when `text` starts with neither.
std::string TakeAddress(std::string& text);

}  // namespace engine
