# Ad manager, its offline network and the services behind the facade.
find_package(Threads REQUIRED)
target_sources(game PRIVATE
  ads/AdOverlay.cpp
  ads/AnalyticsAndRemoteConfig.cpp
  ads/AdsCommands.cpp
  ads/AdsManager.cpp
  ads/GameServices.cpp
  ads/AdsSettings.cpp
  ads/MainThreadHandoff.cpp
  ads/RemoteValueStore.cpp
  ads/RemoteValues.cpp
  ads/offline/LocalAnalytics.cpp
  ads/offline/LocalRemoteConfig.cpp
  ads/offline/OfflineAdNetwork.cpp
  ads/offline/OfflineAdServices.cpp
  ads/offline/OfflineBannerView.cpp
  ads/offline/OfflineConsent.cpp
  ads/offline/OfflineFullScreenAd.cpp
  ads/sdk/AdFormat.cpp
  ads/sdk/AnalyticsService.cpp
  ads/web/HttpAnalytics.cpp
  ads/web/HttpRemoteConfig.cpp
  ads/web/SendSchedule.cpp
)
target_link_libraries(game PRIVATE nlohmann_json::nlohmann_json Threads::Threads)
