#pragma once

#include <string>

#include "ads/MainThreadHandoff.h"
#include "ads/RemoteValues.h"
#include "ads/sdk/AnalyticsService.h"
#include "ads/sdk/RemoteConfigService.h"

namespace engine {
class Clock;
}

// The analytics and remote-config half of the ad manager: checks the services' dependencies,
// gives the remote defaults, fetches, copies the values into the manager's lists and logs events
// while the services are available. Both services answer on worker threads; each answer comes
// in through the handoff, due a fixed time after its request on the real-time clock.
class AnalyticsAndRemoteConfig {
 public:
  struct Timing {
    double checkSeconds = 0.2;  // the dependency check's round trip
    double fetchSeconds = 0.5;  // the fetch's round trip
  };

  AnalyticsAndRemoteConfig(AnalyticsService& analytics, RemoteConfigService& remote,
                           MainThreadHandoff& handoff, const engine::Clock& clock,
                           RemoteValueLists& lists, Timing timing);

  void Start();
  void LogEvent(const std::string& name);
  DependencyStatus dependencyStatus() const { return dependency_status_; }

 private:
  void OnDependencies(DependencyStatus status);
  void OnFetchCompleted();
  void CopyRemoteValues();
  double Now() const;

  AnalyticsService& analytics_;
  RemoteConfigService& remote_;
  MainThreadHandoff& handoff_;
  const engine::Clock& clock_;
  RemoteValueLists& lists_;
  Timing timing_;
  DependencyStatus dependency_status_ = DependencyStatus::UnavailableOther;
};
