/*
 * Keeps event names in a list and, once the dependency check has opened a log file, appends them
 * there too. The check runs on a worker thread, so one mutex guards both the stream it opens and
 * the list.
 */
#include "ads/offline/LocalAnalytics.h"

#include <system_error>

LocalAnalytics::LocalAnalytics(std::filesystem::path log_file) : log_file_(std::move(log_file)) {}

LocalAnalytics::~LocalAnalytics() {
  if (worker_.joinable()) worker_.join();
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Assigning to a thread that is still joinable would terminate the program, so an earlier check
  // is waited for first.
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this, done = std::move(done)] {
    DependencyStatus status = DependencyStatus::Available;
    if (!log_file_.empty()) {
      std::error_code ignored;
      std::filesystem::create_directories(log_file_.parent_path(), ignored);
      std::lock_guard lock(mutex_);
      out_.open(log_file_, std::ios::app);
      if (!out_) status = DependencyStatus::UnavailablePermission;
    }
    // The lock ended with the block above, so the callback may log events itself.
    done(status);
  });
}

void LocalAnalytics::LogEvent(const std::string& name) {
  std::lock_guard lock(mutex_);
  events_.push_back(name);
  // Events logged before the check has opened the file stay in the list only.
  if (out_.is_open()) out_ << name << '\n' << std::flush;
}

std::vector<std::string> LocalAnalytics::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}
