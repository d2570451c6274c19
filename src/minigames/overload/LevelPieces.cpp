/*
 * Holds the small scene steps that the level controllers build on: cloning, timed removal, reading
 * a bus and switching animations or words. The helpers that take an object pointer accept null, so
 * the result of Resolve() or CharacterOf() can be passed straight in. Parts are found by child
 * position, so the order of children in a scene matters.
 */
#include "minigames/overload/LevelPieces.h"

#include "ads/AdFacade.h"
#include "core/GameMode.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace overload {

// The object is resolved only after the wait, since it may be gone by then. The world is held by
// reference and must outlive the sequence.
engine::Sequence DestroyLater(engine::World& world, engine::ObjectRef object, double seconds) {
  co_await engine::Wait(seconds);
  if (engine::GameObject* found = world.Resolve(object)) world.Destroy(*found);
}

engine::GameObject& CloneAt(engine::World& world, const engine::GameObject& original,
                            const glm::vec3& position, engine::GameObject* parent) {
  engine::GameObject& copy = world.Instantiate(original, parent);
  copy.transform().SetPosition(position);
  copy.SetActive(true);
  return copy;
}

// Seats keep their child order, so a seat's index is its place under child 0.
BusParts PartsOf(const engine::GameObject& bus) {
  BusParts parts;
  if (engine::GameObject* seats = bus.child(0)) {
    for (engine::GameObject* seat : seats->children()) parts.seats.push_back(seat->ref());
  }
  parts.door1 = bus.child(4) ? bus.child(4)->ref() : engine::ObjectRef{};
  parts.door2 = bus.child(5) ? bus.child(5)->ref() : engine::ObjectRef{};
  return parts;
}

void LeaveToMenu(const engine::Component& level) {
  level.services().scenes->LoadScene(scenes::kMenuName);
  Ads().HideSmartBannerAd();
}

void SetAnimatorBool(engine::GameObject* object, const char* parameter, bool value) {
  auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
  if (animator) animator->SetBool(parameter, value);
}

void ShowWord(engine::GameObject* word, bool shown) {
  if (!word) return;
  if (auto* image = word->GetComponent<engine::UiImage>()) image->SetEnabled(shown);
  if (auto* text = word->GetComponent<engine::Text>()) text->SetEnabled(shown);
}

engine::GameObject* CharacterOf(engine::GameObject* root) {
  return root ? root->child(0) : nullptr;
}

}  // namespace overload
