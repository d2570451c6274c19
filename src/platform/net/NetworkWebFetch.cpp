/*
 * Hands requests from the caller to worker threads and the answers back: Fetch queues a job, a
 * worker in Work runs it, and Poll delivers the result. One mutex guards both queues and the
 * pending count.
 */
#include "platform/net/NetworkWebFetch.h"

#include "platform/net/Transfer.h"

namespace engine {

NetworkWebFetch::NetworkWebFetch(int workers) {
  PrepareTransfers();
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

NetworkWebFetch::~NetworkWebFetch() {
  {
    // Set under the lock a worker tests it under before it sleeps: it cannot miss the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void NetworkWebFetch::Fetch(WebRequest request, Done done) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back({std::move(request), std::move(done), {}});
    ++pending_;
  }
  wake_.notify_one();
}

void NetworkWebFetch::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
      if (stopping_) return;
      job = std::move(queued_.front());
      queued_.pop_front();
    }
    // Runs without the lock, so Fetch and the other workers go on during a slow transfer.
    job.response = FetchOnThisThread(job.request, stopping_);
    std::lock_guard lock(mutex_);
    answered_.push_back(std::move(job));
  }
}

void NetworkWebFetch::Poll() {
  std::deque<Job> answers;
  {
    std::lock_guard lock(mutex_);
    answers.swap(answered_);
    pending_ -= static_cast<int>(answers.size());
  }
  // The lock is released by now, so a callback may call Fetch, which takes the same mutex; that
  // answer waits for a later Poll.
  for (Job& job : answers) job.done(std::move(job.response));
}

int NetworkWebFetch::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

}  // namespace engine
