#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "ads/AdsSettings.h"
#include "ads/sdk/AdNetworkSdk.h"
#include "ads/sdk/AnalyticsService.h"
#include "ads/sdk/ConsentSdk.h"
#include "ads/sdk/RemoteConfigService.h"
#include "platform/scene/ObjectRef.h"

namespace engine {
class Component;
}  // namespace engine

// The four services behind the ad manager. Destroyed in reverse order: the network, which
// times the others, goes last.
struct AdServices {
  std::unique_ptr<AdNetworkSdk> network;
  std::unique_ptr<ConsentSdk> consent;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<RemoteConfigService> remote;
};

// What the ad manager knows when it asks for its services.
struct AdServicesContext {
  const AdsSettings& settings;
  engine::Component& host;           // waits run on it; it outlives the services
  engine::ObjectRef overlay;         // where a full-screen ad of this game's own network plays
  std::filesystem::path dataDir;     // where the event log goes; empty keeps events in memory
  std::filesystem::path contentDir;  // the content folder the settings came from
};

// Builds the services for one ad manager: the app supplies it (this game's offline network, a
// real SDK, a test double).
using AdServicesFactory = std::function<AdServices(const AdServicesContext&)>;
