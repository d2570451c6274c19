/*
 * Runs the timed exit from a scene as one sequence that ends in a load request.
 */
#include "driving/scene/LeaveScene.h"

#include "ads/AdFacade.h"
#include "core/SceneHelpers.h"
#include "platform/scene/SceneManager.h"

namespace driving_scene {

engine::Sequence LeaveScene(const engine::Component& owner, SceneExit exit, int& last_request) {
  // With the default times the load is asked for 1 + 5 = 6 real seconds after the start.
  co_await engine::WaitRealtime(exit.beforeAdSeconds);
  Ads().ShowNonVideo_Interstitial();
  co_await engine::WaitRealtime(exit.afterAdSeconds);
  Ads().HideRectBanner();
  // Recorded before the request, so the index is kept whatever the loader answers.
  last_request = exit.buildIndex;
  if (owner.services().scenes->LoadScene(exit.buildIndex)) {
    scene::ClosePanel(owner, exit.cover);
    scene::Show(owner, exit.cover, false);
  }
  if (exit.smartBannerAfter) Ads().ShowAdSmart();
}

}  // namespace driving_scene
