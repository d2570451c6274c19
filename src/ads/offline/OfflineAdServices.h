#pragma once

#include <filesystem>
#include <memory>

#include "ads/AdsSettings.h"
#include "ads/sdk/AdNetworkSdk.h"
#include "ads/sdk/AnalyticsService.h"
#include "ads/sdk/ConsentSdk.h"
#include "ads/sdk/RemoteConfigService.h"
#include "platform/scene/Component.h"

// The four services behind the ad manager. Destroyed in reverse order: the network, which
// times the others, goes last.
struct AdServices {
  std::unique_ptr<AdNetworkSdk> network;
  std::unique_ptr<ConsentSdk> consent;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<RemoteConfigService> remote;
};

// This game's offline services: the ad network plays on `overlay`, waits run on `host`, the
// event log goes under `data_dir` (none when empty) and the remote server file is read from the
// content folder.
AdServices MakeOfflineAdServices(const AdsSettings& settings, engine::Component& host,
                                 engine::ObjectRef overlay, const std::filesystem::path& data_dir,
                                 const std::filesystem::path& content_dir);
