#pragma once

#include <functional>
#include <string>
#include <string_view>

// Availability of the analytics and remote-config services, as their dependency check reports it.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // `done` may run on another thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // An event by name, no parameters. May throw.
  virtual void LogEvent(const std::string& name) = 0;
  // The device is online again; a service that holds events back while it cannot send them
  // tries at once.
  virtual void NetworkBack() {}
};
