#pragma once

#include <memory>
#include <string>

#include "ads/sdk/AdNetworkSdk.h"

class OfflineAdNetwork;

// A loaded full-screen ad of the offline network. Shown once, on the network's overlay: the app
// is paused behind it, a rewarded video reports its reward when played to its end, and closing
// it resumes the app and reports the close.
class OfflineFullScreenAd final : public FullScreenAd {
 public:
  OfflineFullScreenAd(OfflineAdNetwork& network, AdFormat format, std::string unit_id);

  bool CanShowAd() const override;
  void Show(std::function<void()> earned) override;

 private:
  void Closed();

  OfflineAdNetwork& network_;
  AdFormat format_;
  std::string unit_id_;
  bool shown_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
