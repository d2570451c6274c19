#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/WebFetch.h"

namespace engine {

// The web fetch on libcurl: a few worker threads take requests in turn, so one address that
// never answers holds one worker until its time limit, not the rest. Only http, https and file
// addresses are fetched, and redirects only ever lead to http or https.
class CurlWebFetch final : public WebFetch {
 public:
  explicit CurlWebFetch(int workers = 3);
  ~CurlWebFetch() override;  // abandons transfers in flight; their `done` never runs
  CurlWebFetch(const CurlWebFetch&) = delete;
  CurlWebFetch& operator=(const CurlWebFetch&) = delete;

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

// Runs one transfer on the calling thread; `stop` aborts it when it turns true.
WebResponse CurlTransfer(const WebRequest& request, const std::atomic<bool>& stop);

}  // namespace engine
