#pragma once

// When the analytics sender next tries its collector: every `sendSeconds`, at once for a full
// batch while the collector takes them, and after a failed try only once a wait is over that
// starts at `sendSeconds` and doubles with each failure in a row, up to `longestWaitSeconds`. A
// phone offline with a batch queued tries a few times an hour, not in a loop. Times are seconds
// on whichever clock drives it (the sender's steady clock, a test's game clock); nothing here
// knows how a batch travels.
class SendSchedule {
 public:
  static constexpr double kLongestWaitSeconds = 300;

  // `start`: now, on the driving clock; the first regular send is due `send_seconds` later.
  SendSchedule(double send_seconds, double start,
               double longest_wait_seconds = kLongestWaitSeconds);

  // When the next try is due; at or before now means at once. `batch_full`: a whole batch is
  // queued.
  double NextTry(bool batch_full) const;
  // A try starts (it ends with Tried).
  void Trying() { trying_ = true; }
  // A try ended at `now`; `taken`: the collector took the batch (or there was none to send).
  void Tried(double now, bool taken);
  // The network came back at `now`: whatever waits is tried at once, with the wait started anew.
  // During a try, it counts once that try has ended: a try that then fails is not left to wait.
  void NetworkBack(double now);

  // The wait before the next retry, in seconds; 0 while the collector takes every batch.
  double retryWaitSeconds() const { return wait_; }
  int failuresInARow() const { return failures_; }

 private:
  double send_seconds_;
  double longest_wait_;
  double last_try_;  // when the last try ended, or the start
  double wait_ = 0;  // seconds from the last failed try to the next; 0 while healthy
  int failures_ = 0;
  bool trying_ = false;
  bool back_while_trying_ = false;
};
