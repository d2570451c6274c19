#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/sdk/AnalyticsService.h"

// The analytics service of this game's offline build: every event goes to an in-memory list and,
// when a file is given, one name a line to that file.
class LocalAnalytics final : public AnalyticsService {
 public:
  // An empty `log_file` keeps the events in memory only.
  explicit LocalAnalytics(std::filesystem::path log_file);
  ~LocalAnalytics() override;  // waits for the dependency check

  // Answers on a worker thread: available once the event log can be opened for appending.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name) override;

  // Every event logged in this run, oldest first.
  std::vector<std::string> Events() const;

 private:
  std::filesystem::path log_file_;
  mutable std::mutex mutex_;
  std::ofstream out_;
  std::vector<std::string> events_;
  std::thread worker_;
};
