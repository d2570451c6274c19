/*
 * Converts ad formats to and from their names through one table, and tells banners from
 * full-screen formats.
 */
#include "ads/sdk/AdFormat.h"

#include <array>

namespace {

// Entries must follow the order of AdFormat, since the enum's value is the index. Leaving one out
// would still compile, with an empty name at the end.
constexpr std::array<std::string_view, kAdFormatCount> kNames = {
    "nonVideoInterstitial", "banner",   "smartBanner", "rectBanner", "appOpen",
    "videoInterstitial",    "rewarded",
};

}  // namespace

std::string_view AdFormatName(AdFormat format) { return kNames[static_cast<size_t>(format)]; }

// The match is exact and case-sensitive: "banner" gives Banner, "Banner" gives nullopt.
std::optional<AdFormat> AdFormatFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<AdFormat>(i);
  }
  return std::nullopt;
}

bool IsBanner(AdFormat format) {
  return format == AdFormat::Banner || format == AdFormat::SmartBanner ||
         format == AdFormat::RectBanner;
}
