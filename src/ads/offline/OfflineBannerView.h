#pragma once

#include <memory>
#include <string>

#include "ads/sdk/AdNetworkSdk.h"

class OfflineAdNetwork;

// A banner of the offline network. Shown from creation on, as mobile banners are; an impression
// is recorded the first time it is loaded and shown at once.
class OfflineBannerView final : public BannerView {
 public:
  OfflineBannerView(OfflineAdNetwork& network, AdFormat format, std::string unit_id, int position);
  ~OfflineBannerView() override;

  void Load() override;
  void Show() override;
  void Hide() override;

  // What a tap on the banner does.
  void Click();
  bool loaded() const { return loaded_; }
  bool visible() const { return visible_; }
  std::string Describe() const;

 private:
  void RecordImpression();

  OfflineAdNetwork& network_;
  AdFormat format_;
  std::string unit_id_;
  int position_;
  bool loaded_ = false;
  bool visible_ = true;
  bool impression_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
