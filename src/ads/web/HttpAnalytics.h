#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/sdk/AnalyticsService.h"
#include "ads/web/SendSchedule.h"

struct AnalyticsSettings;

// The analytics service over HTTP. Every event is first written to a queue file beside the
// preference store, so none is lost when the app is killed; a sender thread POSTs them in
// batches to the collector while it answers, and takes a batch off the queue only once the
// collector has taken it, so none is sent twice after a success. Each event carries an id
// unique to the install; a batch the collector took just as the app was killed is sent again,
// and the ids let the collector drop it.
class HttpAnalytics final : public AnalyticsService {
 public:
  struct Event {
    std::string id;
    std::string name;
  };

  // An empty `queue_file` keeps the queue in memory only.
  HttpAnalytics(const AnalyticsSettings& settings, std::filesystem::path queue_file);
  ~HttpAnalytics() override;  // stops the sender; the queue stays for the next run

  // Answers on a worker thread: available once the queue file can be written. Starts sending.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name) override;
  // The device is online again: a batch held back by failed sends goes at once.
  void NetworkBack() override;

  // One batch to the collector now; true when it took the batch. The sender calls it too.
  bool SendPending();
  std::vector<Event> Pending() const;
  // Every event logged in this run, oldest first.
  std::vector<std::string> Events() const;
  // Batches put to the collector in this run, taken or not.
  int tries() const { return tries_; }
  // Tries that ended without the collector taking the batch, since it last took one.
  int FailedTriesInARow() const;

 private:
  void ReadQueue();
  void RewriteQueue();  // mutex_ held
  void SendLoop();
  double Now() const;  // seconds on the steady clock since the service was made
  bool BatchFull() const { return static_cast<int>(pending_.size()) >= batch_size_; }

  std::string collector_;
  int batch_size_;
  double timeout_seconds_;
  std::filesystem::path queue_file_;
  std::string run_id_;  // makes ids unique across runs
  uint64_t next_ = 0;
  const std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();

  mutable std::mutex mutex_;
  std::ofstream queue_;
  std::vector<Event> pending_;
  bool torn_tail_ = false;  // the queue file ends in a line a kill cut short
  SendSchedule schedule_;   // the sender's tries, on Now()
  std::atomic<int> tries_{0};
  std::vector<std::string> events_;
  std::mutex send_mutex_;  // one batch in flight at a time
  std::condition_variable wake_;
  std::atomic<bool> stopping_{false};
  std::thread checker_;
  std::thread sender_;
};
