/*
 * Models a banner as three flags: loaded, visible and impression recorded. Load sets the first
 * after the network's wait, Show and Hide switch the second, and both Load and Show then try to
 * record the impression, since either may come last.
 */
#include "ads/offline/OfflineBannerView.h"

#include <fmt/format.h>

#include "ads/AdsSettings.h"
#include "ads/offline/OfflineAdNetwork.h"

OfflineBannerView::OfflineBannerView(OfflineAdNetwork& network, AdFormat format,
                                     std::string unit_id, int position)
    : network_(network), format_(format), unit_id_(std::move(unit_id)), position_(position) {}

// The network must outlive its banners, because it is called here.
OfflineBannerView::~OfflineBannerView() { network_.Forget(this); }

void OfflineBannerView::Load() {
  network_.After(network_.settings().loadSeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
    // The banner may be destroyed during the wait, so this check comes before any use of its
    // members.
    if (alive.expired()) return;
    // A failed reload leaves loaded_ as it was, so a banner loaded earlier still counts as loaded.
    if (auto error = network_.NextLoadFails()) {
      if (OnLoadFailed) OnLoadFailed(*error);
      return;
    }
    loaded_ = true;
    if (OnLoaded) OnLoaded();
    RecordImpression();
  });
}

void OfflineBannerView::Show() {
  visible_ = true;
  RecordImpression();
}

void OfflineBannerView::Hide() { visible_ = false; }

void OfflineBannerView::Click() {
  if (loaded_ && visible_ && OnClicked) OnClicked();
}

void OfflineBannerView::RecordImpression() {
  // Hiding and showing again, or reloading, adds no second impression.
  if (impression_ || !loaded_ || !visible_) return;
  impression_ = true;
  if (OnImpression) OnImpression();
}

std::string OfflineBannerView::Describe() const {
  // A position outside the name table, such as -1, is described with the first name.
  const int at = position_ >= 0 && position_ < int(kBannerPositionNames.size()) ? position_ : 0;
  return fmt::format("{} {} at {}: {}, {}", AdFormatName(format_), unit_id_,
                     kBannerPositionNames[at], loaded_ ? "loaded" : "not loaded",
                     visible_ ? "shown" : "hidden");
}
