/*
 * Derives the next send time from the last try's end, the failure count and the current wait,
 * which Tried and NetworkBack update.
 */
#include "ads/web/SendSchedule.h"

#include <algorithm>

SendSchedule::SendSchedule(double send_seconds, double start, double longest_wait_seconds)
    : send_seconds_(send_seconds),
      longest_wait_(std::max(longest_wait_seconds, send_seconds)),
      last_try_(start) {}

double SendSchedule::NextTry(bool batch_full) const {
  if (failures_ > 0) return last_try_ + wait_;
  return batch_full ? last_try_ : last_try_ + send_seconds_;
}

void SendSchedule::Tried(double now, bool taken) {
  trying_ = false;
  last_try_ = now;
  if (taken) {
    back_while_trying_ = false;
    failures_ = 0;
    wait_ = 0;
    return;
  }
  ++failures_;
  // With 30 s sends and a 300 s cap, failures wait 30, 60, 120, 240, 300.
  wait_ = failures_ == 1 ? send_seconds_ : std::min(wait_ * 2, longest_wait_);
  if (back_while_trying_) NetworkBack(now);
}

void SendSchedule::NetworkBack(double now) {
  back_while_trying_ = trying_;
  if (trying_ || failures_ == 0) return;
  // Due now; a failure then waits `sendSeconds` again, as the first one did.
  failures_ = 0;
  wait_ = 0;
  // Backdated so that NextTry gives now for a part-filled batch too.
  last_try_ = now - send_seconds_;
}
