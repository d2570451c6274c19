#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

namespace engine {

// A thread that is asked to stop and joined when it is dropped or replaced: what std::jthread
// does, for the libraries that lack it (the web compiler's libc++ 13). The body gets the flag
// to poll: true once a stop was asked.
class StoppableThread {
 public:
  StoppableThread() = default;
  template <class Body>
  explicit StoppableThread(Body body) : stop_(std::make_unique<std::atomic<bool>>(false)) {
    thread_ = std::thread([body = std::move(body), stop = stop_.get()]() mutable { body(*stop); });
  }
  ~StoppableThread() { StopAndJoin(); }
  StoppableThread(StoppableThread&&) noexcept = default;
  StoppableThread& operator=(StoppableThread&& other) noexcept {
    StopAndJoin();
    stop_ = std::move(other.stop_);
    thread_ = std::move(other.thread_);
    return *this;
  }

  void StopAndJoin() {
    if (!thread_.joinable()) return;
    stop_->store(true);
    thread_.join();
  }

 private:
  std::unique_ptr<std::atomic<bool>> stop_;  // on the heap: the thread keeps it across moves
  std::thread thread_;
};

}  // namespace engine
