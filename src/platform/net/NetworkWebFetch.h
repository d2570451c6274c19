#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/WebFetch.h"

namespace engine {

// The web fetch over the network: a few worker threads take requests in turn (each a
// FetchOnThisThread, libcurl on the desktop, the browser's fetch on the web), so one address that
// never answers holds one worker until its time limit, not the rest.
class NetworkWebFetch final : public WebFetch {
 public:
  explicit NetworkWebFetch(int workers = 3);
  ~NetworkWebFetch() override;  // abandons transfers in flight; their `done` never runs
  NetworkWebFetch(const NetworkWebFetch&) = delete;
  NetworkWebFetch& operator=(const NetworkWebFetch&) = delete;

  void Fetch(WebRequest request, Done done) override;
  void Poll() override;
  int Pending() const override;

 private:
  struct Job {
    WebRequest request;
    Done done;
    WebResponse response;
  };
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queued_;
  std::deque<Job> answered_;
  int pending_ = 0;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace engine
