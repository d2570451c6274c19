/*
 * Plays a loaded ad once on the network's overlay. Show first passes a row of checks, then fills
 * in a playback, pauses the app and hands the playback to the panel; the panel's close callback
 * leads to Closed, which resumes the app and tells the owner.
 */
#include "ads/offline/OfflineFullScreenAd.h"

#include <fmt/format.h>

#include "ads/AdOverlay.h"
#include "ads/offline/OfflineAdNetwork.h"
#include "platform/log/Log.h"

OfflineFullScreenAd::OfflineFullScreenAd(OfflineAdNetwork& network, AdFormat format,
                                         std::string unit_id)
    : network_(network), format_(format), unit_id_(std::move(unit_id)) {}

bool OfflineFullScreenAd::CanShowAd() const { return !shown_; }

void OfflineFullScreenAd::Show(std::function<void()> earned) {
  AdOverlay* panel = network_.overlay();
  // Asked before the ad's own checks, so a repeated show also advances the failure schedule.
  // Without an error the panel is known to be non-null, which makes the IsShowing call below
  // valid.
  std::optional<AdError> error = network_.NextShowFails();
  if (!error && shown_) error = AdError{"this ad was shown already"};
  if (!error && panel->IsShowing()) error = AdError{"another ad is on screen"};
  if (error) {
    if (OnShowFailed) OnShowFailed(*error);
    return;
  }
  // Set only after the checks pass, so an ad refused because another is on screen can be shown
  // later.
  shown_ = true;
  // Indexed by the enum's value, so the playback settings must follow the order of AdFormat.
  const AdPlayback& playback = network_.settings().playback[static_cast<size_t>(format_)];
  std::weak_ptr<bool> alive = alive_;
  AdOverlay::Playback play;
  play.format = std::string(AdFormatName(format_));
  const bool rewarded = format_ == AdFormat::Rewarded;
  play.label = rewarded ? "Watch to the end for your reward" : "Advertisement";
  play.endText = rewarded ? "Reward earned" : "";
  play.seconds = playback.seconds;
  play.closableAfter = playback.closableAfter;
  if (rewarded && earned) {
    // The reward is the network's to report, even if the ad object has gone meanwhile.
    play.onEnd = std::move(earned);
  }
  play.onClose = [this, alive] {
    if (!alive.expired()) Closed();
  };
  engine::log::Info(fmt::format("ads: {} of unit {} on screen", AdFormatName(format_), unit_id_));
  network_.PauseApp(true);
  panel->Present(std::move(play));
  if (OnOpened) OnOpened();
}

void OfflineFullScreenAd::Closed() {
  // The handler may replace this ad; a copy keeps the callback alive while it runs.
  auto closed = OnClosed;
  // The app resumes before the handler runs, so a handler that shows another ad has its pause take
  // effect afterwards.
  network_.PauseApp(false);
  if (closed) closed();
}
