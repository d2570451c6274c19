/*
 * Assembles the set of services the game runs on. Consent and the ad network are the offline ones,
 * while analytics and remote config are each chosen by whether an address is configured: HTTP with
 * one, local without. The order of construction matters, because consent borrows the network for
 * its timed waits.
 */
#include "ads/offline/OfflineAdServices.h"

#include "ads/offline/LocalAnalytics.h"
#include "ads/offline/LocalRemoteConfig.h"
#include "ads/offline/OfflineAdNetwork.h"
#include "ads/offline/OfflineConsent.h"
#include "ads/web/HttpAnalytics.h"
#include "ads/web/HttpRemoteConfig.h"

namespace {

// An empty data folder gives an empty path rather than a bare file name, which would land in the
// working directory. LocalAnalytics takes the empty path as memory only.
std::filesystem::path UnderData(const std::filesystem::path& data_dir, const std::string& file) {
  return data_dir.empty() ? std::filesystem::path() : data_dir / file;
}

// A configured address takes the service over HTTP; none keeps the local stand-in.
std::unique_ptr<AnalyticsService> MakeAnalytics(const AnalyticsSettings& settings,
                                                const std::filesystem::path& data_dir) {
  if (!settings.collector.empty()) {
    return std::make_unique<HttpAnalytics>(settings, UnderData(data_dir, settings.queueFile));
  }
  return std::make_unique<LocalAnalytics>(UnderData(data_dir, settings.eventLog));
}

std::unique_ptr<RemoteConfigService> MakeRemote(const RemoteSettings& settings,
                                                const std::filesystem::path& data_dir,
                                                const std::filesystem::path& content_dir) {
  if (!settings.address.empty()) {
    // The answer must be in by the time the manager takes it, fetchSeconds after asking.
    const double limit = std::max(0.1, settings.fetchSeconds - 0.5);
    // With fetchSeconds at 3 the limit is 2.5 seconds; at 0.4 the subtraction would go negative,
    // so the floor of 0.1 applies.
    return std::make_unique<HttpRemoteConfig>(settings.address, limit,
                                              UnderData(data_dir, settings.cacheFile));
  }
  return std::make_unique<LocalRemoteConfig>(content_dir / settings.server);
}

}  // namespace

AdServices MakeOfflineAdServices(const AdServicesContext& context) {
  const AdsSettings& settings = context.settings;
  engine::Component& host = context.host;
  AdServices services;
  // Held in a local of its concrete type, since OfflineConsent needs an OfflineAdNetwork and not
  // the general interface.
  auto network = std::make_unique<OfflineAdNetwork>(settings.network, host, context.overlay);
  // The host must provide a preference store, as the pointer is dereferenced here.
  services.consent =
      std::make_unique<OfflineConsent>(settings.consent, *host.services().prefs, *network);
  // Moving the pointer leaves the network object where it is, so the reference consent holds stays
  // valid.
  services.network = std::move(network);
  services.analytics = MakeAnalytics(settings.analytics, context.dataDir);
  services.remote = MakeRemote(settings.remote, context.dataDir, context.contentDir);
  return services;
}
