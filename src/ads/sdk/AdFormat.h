#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The seven ad formats the game keeps loaded, in the order the ad manager requests them after
// the network starts.
enum class AdFormat {
  NonVideoInterstitial,
  Banner,
  SmartBanner,
  RectBanner,
  AppOpen,
  VideoInterstitial,
  Rewarded,
};

inline constexpr size_t kAdFormatCount = 7;

// The name settings files and the console use: "nonVideoInterstitial", "banner", ...
std::string_view AdFormatName(AdFormat format);
std::optional<AdFormat> AdFormatFromName(std::string_view name);
bool IsBanner(AdFormat format);
