/*
 * Answers ad requests without a server: each load or initialization becomes a timed wait on the
 * host, and its callback runs when that wait ends. Two running counters decide which loads and
 * shows fail, so failures follow a repeatable schedule. Banners belong to the caller and are only
 * tracked here for description, while full-screen ads find their overlay through this class at the
 * time of use.
 */
#include "ads/offline/OfflineAdNetwork.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/AdOverlay.h"
#include "ads/offline/OfflineBannerView.h"
#include "ads/offline/OfflineFullScreenAd.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace {

// Parameters are taken by value so that the suspended sequence keeps its own copies; the weak
// pointer expires with the network, and `then` is skipped after that.
engine::Sequence AfterSeconds(double seconds, std::weak_ptr<bool> alive,
                              std::function<void()> then) {
  co_await engine::WaitRealtime(seconds);
  if (!alive.expired()) then();
}

}  // namespace

OfflineAdNetwork::OfflineAdNetwork(const OfflineNetworkSettings& settings, engine::Component& host,
                                   engine::ObjectRef overlay)
    : settings_(settings), host_(host), overlay_(overlay) {}

OfflineAdNetwork::~OfflineAdNetwork() = default;

void OfflineAdNetwork::After(double seconds, std::function<void()> then) {
  host_.StartSequence(AfterSeconds(seconds, alive_, std::move(then)));
}

void OfflineAdNetwork::Initialize(std::function<void(std::optional<InitializationStatus>)> done) {
  if (!events_on_main_thread_) {
    engine::log::Warn("ads: offline network started without main-thread events; it has no others");
  }
  After(settings_.initSeconds, [done = std::move(done)] { done(InitializationStatus{"offline"}); });
}

std::unique_ptr<BannerView> OfflineAdNetwork::CreateBanner(AdFormat format,
                                                           const std::string& unit_id,
                                                           BannerSize /*size*/, int position) {
  auto banner = std::make_unique<OfflineBannerView>(*this, format, unit_id, position);
  // A bare pointer that DescribeBanners dereferences, so Forget has to remove it before the banner
  // is gone.
  banners_.push_back(banner.get());
  return banner;
}

void OfflineAdNetwork::Forget(const OfflineBannerView* banner) { std::erase(banners_, banner); }

void OfflineAdNetwork::LoadFullScreen(AdFormat format, const std::string& unit_id, LoadDone done) {
  After(settings_.loadSeconds, [this, format, unit_id, done = std::move(done)] {
    // Decided when the wait ends, so a SetFill made during the wait still affects this load.
    if (auto error = NextLoadFails()) {
      done(nullptr, error);
      return;
    }
    done(std::make_unique<OfflineFullScreenAd>(*this, format, unit_id), std::nullopt);
  });
}

// Loads refused for lack of fill are not counted. With failLoadEvery at 3, counted loads 3, 6 and
// 9 fail; zero or less turns the schedule off and keeps the modulo from dividing by zero.
std::optional<AdError> OfflineAdNetwork::NextLoadFails() {
  if (!settings_.fill) return AdError{"No fill"};
  ++loads_;
  if (settings_.failLoadEvery > 0 && loads_ % settings_.failLoadEvery == 0) {
    return AdError{fmt::format("Network error (load {} of the failure schedule)", loads_)};
  }
  return std::nullopt;
}

std::optional<AdError> OfflineAdNetwork::NextShowFails() {
  ++shows_;
  if (settings_.failShowEvery > 0 && shows_ % settings_.failShowEvery == 0) {
    return AdError{fmt::format("Show failed (show {} of the failure schedule)", shows_)};
  }
  // Checked after counting, so a show without an overlay still advances the schedule.
  if (!overlay()) return AdError{"no overlay to play the ad on"};
  return std::nullopt;
}

AdOverlay* OfflineAdNetwork::overlay() const {
  engine::GameObject* object = host_.Resolve(overlay_);
  return object ? object->GetComponent<AdOverlay>() : nullptr;
}

std::string OfflineAdNetwork::OnScreen() const {
  const AdOverlay* panel = overlay();
  return panel && panel->IsShowing() ? panel->showing : "none";
}

std::vector<std::string> OfflineAdNetwork::DescribeBanners() const {
  std::vector<std::string> lines;
  for (const OfflineBannerView* banner : banners_) lines.push_back(banner->Describe());
  return lines;
}

void OfflineAdNetwork::PauseApp(bool paused) {
  if (!settings_.pausesApp) return;
  // As when the phone puts the game behind the ad's own screen, and its close brings it back.
  host_.world().SetApplicationPaused(paused, engine::World::AppHold::FullScreenAd);
}
