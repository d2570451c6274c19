#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// Brings answers of worker threads (the analytics check, the remote-config fetch) onto the main
// thread. Each expected answer has a due time on the game's real-time clock: it is run on the
// first Drain at or after that time, never earlier, and waited for if the worker is still busy,
// so a headless run sees every answer on the same frame however the threads were scheduled.
class MainThreadHandoff {
 public:
  using Ticket = uint64_t;

  // Main thread: an answer is expected by `due` seconds.
  Ticket Expect(double due);
  // Any thread: the answer, to run on the main thread.
  void Post(Ticket ticket, std::function<void()> answer);
  // Main thread, once a frame: runs the due answers in the order they were expected.
  void Drain(double now);
  bool Idle() const;

 private:
  struct Entry {
    Ticket ticket = 0;
    double due = 0;
    std::function<void()> answer;
    bool posted = false;
  };
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<Entry> entries_;
  Ticket next_ = 1;
};
