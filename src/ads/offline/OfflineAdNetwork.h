#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsSettings.h"
#include "ads/sdk/AdNetworkSdk.h"
#include "platform/scene/Component.h"

class AdOverlay;
class OfflineBannerView;

// This game's own ad network, for offline builds and tests. It serves all seven formats from
// nowhere: a request answers after the configured load time with an ad, or with "no fill" while
// fill is off, or with a network error on the configured schedule. Full-screen ads play on the
// authored overlay; banners are states the console can read. Every wait is a sequence of the
// host behaviour on the real-time clock, so nothing outlives the host.
class OfflineAdNetwork final : public AdNetworkSdk {
 public:
  OfflineAdNetwork(const OfflineNetworkSettings& settings, engine::Component& host,
                   engine::ObjectRef overlay);
  ~OfflineAdNetwork() override;

  void SetEventsOnMainThread(bool on) override { events_on_main_thread_ = on; }
  void Initialize(std::function<void(std::optional<InitializationStatus>)> done) override;
  std::unique_ptr<BannerView> CreateBanner(AdFormat format, const std::string& unit_id,
                                           BannerSize size, int position) override;
  void LoadFullScreen(AdFormat format, const std::string& unit_id, LoadDone done) override;

  // The console's hand on the network.
  void SetFill(bool fill) { settings_.fill = fill; }
  bool fill() const { return settings_.fill; }
  AdOverlay* overlay() const;
  // The format on screen, or "none".
  std::string OnScreen() const;
  // One line per live banner: format, unit id, loaded or not, shown or hidden.
  std::vector<std::string> DescribeBanners() const;

  // Used by its ads.
  const OfflineNetworkSettings& settings() const { return settings_; }
  // Runs `then` after `seconds` of real time, unless the host has gone.
  void After(double seconds, std::function<void()> then);
  std::optional<AdError> NextLoadFails();
  std::optional<AdError> NextShowFails();
  void PauseApp(bool paused);
  void Forget(const OfflineBannerView* banner);

 private:
  OfflineNetworkSettings settings_;
  engine::Component& host_;
  engine::ObjectRef overlay_;
  bool events_on_main_thread_ = false;
  int loads_ = 0;
  int shows_ = 0;
  std::vector<const OfflineBannerView*> banners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
