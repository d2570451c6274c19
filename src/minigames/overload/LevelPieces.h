#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/ObjectRef.h"
#include "platform/time/Sequence.h"

namespace engine {
class Animator;
class Component;
class GameObject;
class World;
}  // namespace engine

// Small steps the overload levels share.
namespace overload {

// Waits `seconds` of game time, then destroys the object if it is still there (rating effects,
// sounds). Run it as a sequence of the behaviour that made the object.
engine::Sequence DestroyLater(engine::World& world, engine::ObjectRef object, double seconds);

// A shown clone of `original` at `position`, keeping the template's rotation unless given one.
engine::GameObject& CloneAt(engine::World& world, const engine::GameObject& original,
                            const glm::vec3& position, engine::GameObject* parent = nullptr);

// Sets a bool parameter on the object's animator, if it has one with that parameter.
void SetAnimatorBool(engine::GameObject* object, const char* parameter, bool value);

// Shows or hides a win word: its image and its text, whichever it has.
void ShowWord(engine::GameObject* word, bool shown);

// What a bus brings to the stop: its seat points (the children of its child 0) and its two
// doors (children 4 and 5); a missing part is left empty.
struct BusParts {
  std::vector<engine::ObjectRef> seats;
  engine::ObjectRef door1, door2;
};
BusParts PartsOf(const engine::GameObject& bus);

// Back to the menu scene, with the smart banner hidden.
void LeaveToMenu(const engine::Component& level);

// The walking character of a passenger root (its child 0).
engine::GameObject* CharacterOf(engine::GameObject* root);

}  // namespace overload
