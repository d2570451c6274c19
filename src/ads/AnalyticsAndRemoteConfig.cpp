/*
 * Runs a two-step start-up: Start asks for the dependency check, and an Available answer sets the
 * defaults and begins the fetch; any other answer ends it there. Each worker answer goes through a
 * handoff ticket, so the steps run inside Drain. dependency_status_ gates both the copying of
 * values and LogEvent, which drops events until the check has succeeded.
 */
#include "ads/AnalyticsAndRemoteConfig.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

AnalyticsAndRemoteConfig::AnalyticsAndRemoteConfig(AnalyticsService& analytics,
                                                   RemoteConfigService& remote,
                                                   MainThreadHandoff& handoff,
                                                   const engine::Clock& clock,
                                                   RemoteValueLists& lists, Timing timing)
    : analytics_(analytics),
      remote_(remote),
      handoff_(handoff),
      clock_(clock),
      lists_(lists),
      timing_(timing) {}

double AnalyticsAndRemoteConfig::Now() const { return clock_.realtimeSinceStartup(); }

void AnalyticsAndRemoteConfig::Start() {
  // The ticket is taken before the service is called: Post ignores a ticket it does not find, so
  // an answer posted first would be lost.
  const MainThreadHandoff::Ticket ticket = handoff_.Expect(Now() + timing_.checkSeconds);
  analytics_.CheckAndFixDependencies([this, ticket](DependencyStatus status) {
    handoff_.Post(ticket, [this, status] { OnDependencies(status); });
  });
}

void AnalyticsAndRemoteConfig::OnDependencies(DependencyStatus status) {
  dependency_status_ = status;
  if (status != DependencyStatus::Available) {
    engine::log::Error(fmt::format("ads: could not resolve all analytics dependencies: {}",
                                   DependencyStatusName(status)));
    return;
  }
  remote_.SetDefaults(lists_.Defaults());
  const MainThreadHandoff::Ticket ticket = handoff_.Expect(Now() + timing_.fetchSeconds);
  // Zero cache expiration: always ask the server.
  remote_.Fetch(0, [this, ticket] { handoff_.Post(ticket, [this] { OnFetchCompleted(); }); });
}

void AnalyticsAndRemoteConfig::OnFetchCompleted() {
  // Copies what the service holds before the fetched values are activated, so a failed fetch still
  // leaves the lists with its current values; the second copy, after Activate, brings in the new
  // ones.
  CopyRemoteValues();
  if (remote_.LastFetchStatus() != FetchStatus::Success) {
    engine::log::Warn("ads: remote values not fetched: " + remote_.LastFetchError());
    return;
  }
  remote_.Activate();
  CopyRemoteValues();
}

void AnalyticsAndRemoteConfig::CopyRemoteValues() {
  if (dependency_status_ == DependencyStatus::Available) lists_.CopyFrom(remote_);
}

void AnalyticsAndRemoteConfig::LogEvent(const std::string& name) {
  if (dependency_status_ != DependencyStatus::Available) return;
  try {
    analytics_.LogEvent(name);
  } catch (const std::exception&) {
    // An event the service refuses is dropped; the game goes on.
  }
}
