/*
 * Turns references held by a component into live objects and acts on them, so controllers can pass
 * a reference without testing it first. Panel state is stored nowhere here: ClosePanel leaves an
 * animated panel active in its "Menu Off" state, and IsOpen reads that state back, so the two must
 * keep agreeing on it.
 */
#include "core/SceneHelpers.h"

#include "core/AnimationStates.h"
#include "platform/animation/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace scene {

void Show(const engine::Component& owner, const engine::ObjectRef& object, bool shown) {
  if (engine::GameObject* found = owner.Resolve(object)) found->SetActive(shown);
}

void Play(const engine::Component& owner, const engine::ObjectRef& object, const char* state) {
  engine::GameObject* found = owner.Resolve(object);
  if (auto* animator = found ? found->GetComponent<engine::Animator>() : nullptr) {
    animator->Play(state);
  }
}

void SetText(const engine::Component& owner, const engine::Ref<engine::Text>& text,
             const std::string& line) {
  if (engine::Text* label = owner.Resolve(text)) label->text = line;
}

void OpenPanel(const engine::Component& owner, const engine::ObjectRef& panel) {
  engine::GameObject* found = owner.Resolve(panel);
  if (!found) return;
  found->SetActive(true);
  if (auto* group = found->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
  if (auto* animator = found->GetComponent<engine::Animator>()) animator->Play(states::MenuOn);
}

void ClosePanel(const engine::Component& owner, const engine::ObjectRef& panel) {
  engine::GameObject* found = owner.Resolve(panel);
  // A panel already inactive is left untouched, its raycast flag included, since OpenPanel sets
  // that flag again anyway.
  if (!found || !found->activeInHierarchy()) return;
  if (auto* group = found->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
  if (auto* animator = found->GetComponent<engine::Animator>()) {
    animator->Play(states::MenuOff);
  } else {
    found->SetActive(false);
  }
}

bool IsOpen(const engine::Component& owner, const engine::ObjectRef& panel) {
  engine::GameObject* found = owner.Resolve(panel);
  if (!found || !found->activeInHierarchy()) return false;
  auto* animator = found->GetComponent<engine::Animator>();
  // An active panel without an animator counts as open, because ClosePanel deactivates such a
  // panel rather than playing a state.
  return !animator || animator->currentState() != states::MenuOff;
}

}  // namespace scene
