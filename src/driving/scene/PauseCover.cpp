/*
 * Steps a pause through cover, interstitial and panel, using the sequence's id as the record that
 * it runs. Starting a sequence replaces the running one, and resuming stops it before undoing what
 * its steps did.
 */
#include "driving/scene/PauseCover.h"

#include "ads/AdFacade.h"
#include "core/SceneHelpers.h"
#include "platform/scene/Component.h"
#include "platform/time/Clock.h"

namespace driving_scene {

void PauseCover::Run(engine::Sequence sequence) {
  End();
  running_ = owner_.StartSequence(std::move(sequence));
}

void PauseCover::End() {
  if (running_) owner_.StopSequence(running_);
  running_ = 0;
}

void PauseCover::Pause() {
  Ads().HideSmartBannerAd();
  Run(CoverFrozenScene());
}

engine::Sequence PauseCover::CoverFrozenScene() {
  scene::Show(owner_, cover_, true);
  owner_.services().clock->SetTimeScale(0);
  co_await engine::WaitRealtime(timing_.coverSeconds);
  Ads().ShowNonVideo_Interstitial();
  co_await engine::WaitRealtime(timing_.afterAdSeconds);
  scene::Show(owner_, cover_, false);
  scene::Show(owner_, panel_, true);
  Finished();
}

// The id covers the steps before the panel opens. Once Finished has cleared it, the open panel
// keeps this true.
bool PauseCover::Paused() const { return running_ != 0 || scene::IsOpen(owner_, panel_); }

void PauseCover::Resume() {
  End();
  scene::Show(owner_, cover_, false);
  scene::Show(owner_, panel_, false);
  owner_.services().clock->SetTimeScale(1);
  Ads().ShowAdSmart();
}

}  // namespace driving_scene
