/*
 * Resolves a component's references to scene objects and acts on them, skipping whatever does not
 * resolve. OpenPanel and ClosePanel drive a panel through its canvas group and animator, IsOpen
 * reads back the state they leave, and LeaveScene is a timed sequence around an ad and a scene
 * load.
 */
#include "core/SceneHelpers.h"

#include "ads/AdsHandler.h"
#include "core/AnimationStates.h"
#include "platform/animation/Animator.h"
#include "platform/scene/SceneManager.h"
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
  // A panel hidden by itself or through a parent has nothing to fade out.
  if (!found || !found->activeInHierarchy()) return;
  if (auto* group = found->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
  if (auto* animator = found->GetComponent<engine::Animator>()) {
    animator->Play(states::MenuOff);
  } else {
    found->SetActive(false);
  }
}

// A panel closed through its animator stays active, so activity alone cannot tell; the animator's
// state decides. Without an animator, active means open.
bool IsOpen(const engine::Component& owner, const engine::ObjectRef& panel) {
  engine::GameObject* found = owner.Resolve(panel);
  if (!found || !found->activeInHierarchy()) return false;
  auto* animator = found->GetComponent<engine::Animator>();
  return !animator || animator->currentState() != states::MenuOff;
}

// With the default waits the interstitial is asked for at 1 s and the scene at 6 s. The coroutine
// holds `exit` by value, but `owner` and `last_request` are references and must outlive it.
engine::Sequence LeaveScene(const engine::Component& owner, SceneExit exit, int& last_request) {
  co_await engine::WaitRealtime(exit.beforeAdSeconds);
  if (AdsHandler::Instance) AdsHandler::Instance->ShowNonVideo_Interstitial();
  co_await engine::WaitRealtime(exit.afterAdSeconds);
  if (AdsHandler::Instance) AdsHandler::Instance->HideRectBanner();
  // Recorded before the load is tried, so it holds the index whatever the loader answers.
  last_request = exit.buildIndex;
  if (owner.services().scenes->LoadScene(exit.buildIndex)) {
    ClosePanel(owner, exit.cover);
    Show(owner, exit.cover, false);
  }
  if (exit.smartBannerAfter && AdsHandler::Instance) AdsHandler::Instance->ShowAdSmart();
}

}  // namespace scene
