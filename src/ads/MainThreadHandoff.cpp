#include "ads/MainThreadHandoff.h"

#include <chrono>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace {

// Workers here read local files: milliseconds. A stuck one is given up on for this frame.
constexpr auto kLongestWait = std::chrono::seconds(2);

}  // namespace

MainThreadHandoff::Ticket MainThreadHandoff::Expect(double due) {
  std::lock_guard lock(mutex_);
  entries_.push_back({next_, due, {}, false});
  return next_++;
}

void MainThreadHandoff::Post(Ticket ticket, std::function<void()> answer) {
  {
    std::lock_guard lock(mutex_);
    for (Entry& entry : entries_) {
      if (entry.ticket != ticket) continue;
      entry.answer = std::move(answer);
      entry.posted = true;
    }
  }
  posted_.notify_all();
}

void MainThreadHandoff::Drain(double now) {
  std::vector<std::function<void()>> ready;
  {
    std::unique_lock lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->due > now + engine::Clock::kEpsilon) {
        ++it;
        continue;
      }
      const Ticket ticket = it->ticket;
      auto is_posted = [&] {
        for (const Entry& e : entries_) {
          if (e.ticket == ticket) return e.posted;
        }
        return true;
      };
      if (!posted_.wait_for(lock, kLongestWait, is_posted)) {
        engine::log::Warn("ads: a service answer is late; it runs once it comes");
        break;
      }
      // The vector may not have moved, but find the entry again rather than trust `it`.
      it = entries_.begin();
      while (it->ticket != ticket) ++it;
      ready.push_back(std::move(it->answer));
      it = entries_.erase(it);
    }
  }
  for (auto& answer : ready) answer();
}

bool MainThreadHandoff::Idle() const {
  std::lock_guard lock(mutex_);
  return entries_.empty();
}
