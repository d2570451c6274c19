#include "ads/offline/OfflineAdServices.h"

#include "ads/offline/LocalAnalytics.h"
#include "ads/offline/LocalRemoteConfig.h"
#include "ads/offline/OfflineAdNetwork.h"
#include "ads/offline/OfflineConsent.h"

AdServices MakeOfflineAdServices(const AdsSettings& settings, engine::Component& host,
                                 engine::ObjectRef overlay, const std::filesystem::path& data_dir,
                                 const std::filesystem::path& content_dir) {
  AdServices services;
  auto network = std::make_unique<OfflineAdNetwork>(settings.network, host, overlay);
  services.consent =
      std::make_unique<OfflineConsent>(settings.consent, *host.services().prefs, *network);
  services.network = std::move(network);
  services.analytics = std::make_unique<LocalAnalytics>(
      data_dir.empty() ? std::filesystem::path() : data_dir / settings.analytics.eventLog);
  services.remote = std::make_unique<LocalRemoteConfig>(content_dir / settings.remote.server);
  return services;
}
