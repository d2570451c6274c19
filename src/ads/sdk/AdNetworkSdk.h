#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/sdk/AdFormat.h"

// What the game asks of an ad network: the calls a mobile ad SDK offers, reduced to the ones the
// ad manager makes. Events are plain callbacks the manager sets after creating or loading an ad.

struct AdError {
  std::string message;
};

enum class BannerSize { Standard, Smart, MediumRectangle };

// A banner view: created with its unit id, size and screen position, then loaded. Destroying the
// view takes the banner off the screen.
class BannerView {
 public:
  virtual ~BannerView() = default;

  std::function<void()> OnImpression;
  std::function<void()> OnClicked;
  std::function<void()> OnLoaded;
  std::function<void(const AdError&)> OnLoadFailed;

  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// A loaded full-screen ad (interstitial, rewarded video or app-open ad). It can be shown once.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  std::function<void()> OnOpened;
  std::function<void()> OnClosed;
  std::function<void(const AdError&)> OnShowFailed;

  virtual bool CanShowAd() const = 0;
  // `earned` runs when a rewarded video has been watched to its end; other formats never call it.
  virtual void Show(std::function<void()> earned = {}) = 0;
};

struct InitializationStatus {
  std::string adapter;  // which network answered
};

class AdNetworkSdk {
 public:
  virtual ~AdNetworkSdk() = default;

  // Deliver every ad event on the main thread. Set before Initialize.
  virtual void SetEventsOnMainThread(bool on) = 0;
  // `done` gets the status, or nothing when the network could not tell one.
  virtual void Initialize(std::function<void(std::optional<InitializationStatus>)> done) = 0;

  virtual std::unique_ptr<BannerView> CreateBanner(AdFormat format, const std::string& unit_id,
                                                   BannerSize size, int position) = 0;

  // `done` gets the ad, or nothing and the reason.
  using LoadDone = std::function<void(std::unique_ptr<FullScreenAd>, std::optional<AdError>)>;
  virtual void LoadFullScreen(AdFormat format, const std::string& unit_id, LoadDone done) = 0;
};
