#include "ads/offline/OfflineAdServices.h"

#include "ads/offline/LocalAnalytics.h"
#include "ads/offline/LocalRemoteConfig.h"
#include "ads/offline/OfflineAdNetwork.h"
#include "ads/offline/OfflineConsent.h"

AdServices MakeOfflineAdServices(const AdServicesContext& context) {
  const AdsSettings& settings = context.settings;
  engine::Component& host = context.host;
  AdServices services;
  auto network = std::make_unique<OfflineAdNetwork>(settings.network, host, context.overlay);
  services.consent =
      std::make_unique<OfflineConsent>(settings.consent, *host.services().prefs, *network);
  services.network = std::move(network);
  services.analytics = std::make_unique<LocalAnalytics>(
      context.dataDir.empty() ? std::filesystem::path()
                              : context.dataDir / settings.analytics.eventLog);
  services.remote =
      std::make_unique<LocalRemoteConfig>(context.contentDir / settings.remote.server);
  return services;
}
