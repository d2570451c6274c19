/*
 * Runs coroutine sequences and delayed named operations against the clock values last published,
 * so those must be set before RunFrame. An awaiter writes its wait into the entry's state;
 * RunFrame and RunPhysicsStep test it and hand due entries to Resume, which runs the coroutine to
 * its next wait. Resumed code may start or stop others in mid-pass, so stopping only marks entries
 * dead, and Compact erases them when no pass is in progress. A wrong frame_waits_ could make
 * RunFrame skip sequences that are due.
 */
#include "platform/time/Scheduler.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"

namespace engine {

// Kept behind a unique_ptr because its address must hold while running_ grows: the coroutine's
// promise points at `state`, and running_of_ at the entry.
struct Scheduler::Running {
  uint64_t id = 0;
  Component* owner = nullptr;
  Sequence root;
  SequenceState state;
  bool executing = false;
  bool dead = false;
  bool background = false;  // its owner runs while the app is paused
};

struct Scheduler::Delayed {
  Component* owner = nullptr;
  std::string operation;
  double next = 0;
  double every = 0;
  bool dead = false;
};

namespace {

bool RunsWhileAppPaused(const Component* owner) {
  return owner && owner->gameObject().RunsWhileAppPaused();
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

uint64_t Scheduler::Start(Component* owner, Sequence sequence) {
  if (!sequence.valid()) return 0;
  auto running = std::make_unique<Running>();
  running->id = next_id_++;
  running->owner = owner;
  running->background = RunsWhileAppPaused(owner);
  if (owner) owner->scheduled_ = true;
  running->root = std::move(sequence);
  running->state.game_time = &game_time_;
  running->state.real_time = running->background ? &real_time_ : &foreground_real_time_;
  running->state.frame_counter = &frame_;
  running->state.step_counter = &step_;
  // Must be set before the first resume: awaiters write through this pointer, and a nested
  // sequence copies it from its caller.
  running->root.handle().promise().state = &running->state;
  running->state.resume_point = running->root.handle();
  Running& ref = *running;
  ++frame_waits_;  // waits for nothing yet: Resume takes it from there
  running_of_[owner].push_back(&ref);
  running_.push_back(std::move(running));
  Resume(ref);
  const uint64_t id = ref.id;
  if (!ref.dead) return id;
  Compact();  // may free `ref`
  return 0;
}

// Whether the entry is one a frame's pass may find due: resting, alive, and not waiting for a
// physics step (what most of a city's sequences, its cars', wait for).
bool Scheduler::WaitsForFrame(const Running& running) {
  return !running.dead && !running.executing && running.state.wait != WaitKind::NextPhysicsStep;
}

void Scheduler::Resume(Running& running) {
  if (WaitsForFrame(running)) --frame_waits_;
  // Most resumes have no guard: no std::function is moved for them.
  if (running.state.guard && !std::exchange(running.state.guard, {})()) {
    running.dead = true;
    buried_ = true;
    running.root = Sequence();
    return;
  }
  running.executing = true;
  running.state.wait = WaitKind::None;
  // The resume point is the innermost sequence that suspended; when that one ends, the sequence
  // awaiting it goes on within this same call.
  running.state.resume_point.resume();
  running.executing = false;
  if (running.state.finished) {
    // A nested sequence's exception is rethrown in its caller, so only what the root leaves
    // uncaught is logged here.
    if (auto& error = running.root.handle().promise().exception) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        log::Error(fmt::format("sequence of {} failed: {}",
                               running.owner ? running.owner->gameObject().name() : "?", e.what()));
      } catch (...) {
        log::Error("sequence failed with an unknown exception");
      }
    }
    running.dead = true;
    buried_ = true;
  }
  // Frames are destroyed only when no coroutine of theirs is on the stack.
  if (running.dead) running.root = Sequence();
  if (WaitsForFrame(running)) ++frame_waits_;
}

// A sequence may stop itself: it is marked dead, runs on to its next wait, and Resume then
// destroys its coroutine.
void Scheduler::Stop(uint64_t id) {
  for (auto& running : running_) {
    if (running->id != id || running->dead) continue;
    // Must come before the mark, as WaitsForFrame is false for a dead entry.
    if (WaitsForFrame(*running)) --frame_waits_;
    running->dead = true;
    buried_ = true;
    if (!running->executing) running->root = Sequence();
  }
}

void Scheduler::StopAll(const Component* owner) {
  if (owner && !owner->scheduled_) return;
  auto found = running_of_.find(owner);
  if (found == running_of_.end()) return;
  for (Running* running : found->second) {
    if (running->dead) continue;
    if (WaitsForFrame(*running)) --frame_waits_;
    running->dead = true;
    buried_ = true;
    if (!running->executing) running->root = Sequence();
  }
}

bool Scheduler::IsRunning(uint64_t id) const {
  return std::any_of(running_.begin(), running_.end(),
                     [id](const auto& r) { return r->id == id && !r->dead; });
}

size_t Scheduler::RunningCount(const Component* owner) const {
  return static_cast<size_t>(
      std::count_if(running_.begin(), running_.end(),
                    [owner](const auto& r) { return r->owner == owner && !r->dead; }));
}

bool Scheduler::Due(const Running& running) const {
  const SequenceState& s = running.state;
  switch (s.wait) {
    case WaitKind::GameTime:
      // Sixty frames of 1/60 s may add up to just under 1; without the slack Wait(1) could end a
      // frame late.
      return game_time_ + Clock::kEpsilon >= s.until;
    case WaitKind::RealTime:
      return *s.real_time + Clock::kEpsilon >= s.until;
    case WaitKind::NextFrame:
      // A sequence that suspended in frame 10 is due from frame 11, even if a pass still follows
      // in frame 10.
      return frame_ > s.frame_at_wait;
    case WaitKind::Condition:
      return frame_ > s.frame_at_wait && (!s.condition || s.condition());
    case WaitKind::NextPhysicsStep:
    case WaitKind::None:
      return false;
  }
  return false;
}

void Scheduler::RunFrame() {
  // Holds off Compact, which Start calls too, so the indices below stay valid.
  ++passes_in_progress_;
  // Sequences started during this pass wait for the next one. When every sequence waits for a
  // physics step, none can be due.
  const size_t count = frame_waits_ > 0 ? running_.size() : 0;
  for (size_t i = 0; i < count; ++i) {
    Running& running = *running_[i];
    if (app_paused_ && !running.background) continue;
    if (!running.dead && !running.executing && Due(running)) Resume(running);
  }
  // Taken after the sequences ran: a call they add can fire in this pass, one added by a delayed
  // call waits for the next.
  const size_t delayed_count = delayed_.size();
  for (size_t i = 0; i < delayed_count; ++i) {
    if (delayed_[i].dead || game_time_ + Clock::kEpsilon < delayed_[i].next) continue;
    Component* owner = delayed_[i].owner;
    if (app_paused_ && !RunsWhileAppPaused(owner)) continue;
    const std::string operation = delayed_[i].operation;
    if (delayed_[i].every > 0) {
      // Counted from the due time, not from now, and fired once a pass: with a period of 0.1, a
      // call due at 1.0 and seen at 1.25 fires now, and again in the next two passes for 1.1 and
      // 1.2.
      delayed_[i].next += delayed_[i].every;
    } else {
      delayed_[i].dead = true;
      buried_ = true;
    }
    // The call may add delayed calls: `delayed_` can reallocate, so nothing is held across it.
    if (const OperationInfo* op =
            owner->type() ? owner->type()->FindOperation(operation) : nullptr) {
      op->call(*owner, "");
    }
  }
  --passes_in_progress_;
  Compact();
}

void Scheduler::RunPhysicsStep() {
  // Raised first: a wait begun after step 4 is due in step 5, and one begun during step 5 is not,
  // since 5 > 5 fails.
  ++step_;
  ++passes_in_progress_;
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    Running& running = *running_[i];
    if (!running.dead && !running.executing && running.state.wait == WaitKind::NextPhysicsStep &&
        step_ > running.state.step_at_wait) {
      Resume(running);
    }
  }
  --passes_in_progress_;
  Compact();
}

void Scheduler::Compact() {
  // Nothing died since the last compaction: no pass over every entry (a pass per frame and step
  // over hundreds of cars' sequences, each a cache miss).
  if (passes_in_progress_ > 0 || !buried_) return;
  buried_ = false;
  std::erase_if(running_, [this](const auto& r) {
    if (r->dead && r->executing) buried_ = true;  // compacted once it returns
    if (!r->dead || r->executing) return false;
    auto owned = running_of_.find(r->owner);
    // The index holds raw pointers, so it must drop this one before the entry is freed.
    std::erase(owned->second, r.get());
    if (owned->second.empty()) running_of_.erase(owned);
    return true;
  });
  std::erase_if(delayed_, [this](const Delayed& d) {
    if (!d.dead) return false;
    // The count includes calls already marked dead, so it falls here and not when they are
    // cancelled.
    if (auto owned = delayed_of_.find(d.owner); --owned->second == 0) delayed_of_.erase(owned);
    return true;
  });
}

void Scheduler::Invoke(Component* owner, const std::string& operation, double delay,
                       double repeat_every) {
  const TypeInfo* type = owner->type();
  const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
  // Refused with a log line here, because RunFrame passes silently over an operation it cannot
  // find.
  if (!op || op->arg != ArgKind::None) {
    log::Error(fmt::format("Invoke: {} has no operation \"{}\" without arguments",
                           type ? type->name : "?", operation));
    return;
  }
  owner->scheduled_ = true;
  delayed_.push_back({owner, operation, game_time_ + delay, repeat_every, false});
  ++delayed_of_[owner];
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& operation) {
  for (Delayed& d : delayed_) {
    // A pass reads the mark just before firing, so a call cancelled earlier in the same pass stays
    // silent.
    if (d.owner == owner && d.operation == operation) d.dead = buried_ = true;
  }
}

void Scheduler::CancelAllInvokes(const Component* owner) {
  if ((owner && !owner->scheduled_) || !delayed_of_.contains(owner)) return;
  for (Delayed& d : delayed_) {
    if (d.owner == owner) d.dead = buried_ = true;
  }
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& operation) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
    return !d.dead && d.owner == owner && d.operation == operation;
  });
}

}  // namespace engine
