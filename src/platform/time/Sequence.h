#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "platform/compat/Coroutine.h"

namespace engine {

struct SequenceState;

// A timed sequence: a coroutine that a behaviour starts with StartSequence and that waits with
// `co_await Wait(seconds)`, `co_await WaitRealtime(seconds)`, `co_await NextFrame()`,
// `co_await NextPhysicsStep()`, `co_await WaitUntil(predicate)` or `co_await OtherSequence()`.
// It runs on the main thread, reads the owner's world clock and dies with its owner (see
// Component::StartSequence for the rules).
class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    SequenceState* state = nullptr;         // the running root's bookkeeping
    coro::coroutine_handle<> continuation;  // the sequence awaiting this one, if nested
    std::exception_ptr exception;

    Sequence get_return_object() {
      return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }

  // Awaiting a sequence runs it inside the caller; the caller resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  coro::coroutine_handle<> await_suspend(Handle caller) noexcept {
    handle_.promise().state = caller.promise().state;
    handle_.promise().continuation = caller;
    return handle_;
  }
  void await_resume() const {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind { None, GameTime, RealTime, NextFrame, NextPhysicsStep, Condition };

// Bookkeeping of one running root sequence, owned by the scheduler. Awaiters write the wait they
// stand on into it; the scheduler resumes `resume_point` once that wait is over.
struct SequenceState {
  WaitKind wait = WaitKind::None;
  double until = 0;  // game or real seconds, by `wait`
  std::function<bool()> condition;
  // Asked when the wait is over: false ends the sequence there, quietly, as a stop would.
  std::function<bool()> guard;
  coro::coroutine_handle<> resume_point;
  bool finished = false;
  // Frame and physics-step counters at suspension, so that "next" means a later one.
  long long frame_at_wait = 0;
  long long step_at_wait = 0;
  // Clock values as the scheduler last published them; awaiters read them to set `until`.
  const double* game_time = nullptr;
  const double* real_time = nullptr;
  const long long* frame_counter = nullptr;
  const long long* step_counter = nullptr;
};

inline coro::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  promise_type& promise = h.promise();
  if (promise.continuation) return promise.continuation;
  if (promise.state) promise.state->finished = true;
  return coro::noop_coroutine();
}

namespace detail {

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;
  std::function<bool()> guard;

  bool await_ready() const noexcept {
    return kind == WaitKind::Condition && condition && condition();
  }
  void await_suspend(Sequence::Handle h) {
    SequenceState& state = *h.promise().state;
    state.wait = kind;
    state.resume_point = h;
    state.frame_at_wait = *state.frame_counter;
    state.step_at_wait = *state.step_counter;
    if (kind == WaitKind::GameTime) state.until = *state.game_time + seconds;
    if (kind == WaitKind::RealTime) state.until = *state.real_time + seconds;
    state.condition = std::move(condition);
    state.guard = std::move(guard);
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

// Game seconds: stands still while the time scale is 0.
inline detail::WaitAwaiter Wait(double seconds) { return {WaitKind::GameTime, seconds, {}, {}}; }
// Unscaled seconds: runs on through a pause.
inline detail::WaitAwaiter WaitRealtime(double seconds) {
  return {WaitKind::RealTime, seconds, {}, {}};
}
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}, {}}; }
inline detail::WaitAwaiter NextPhysicsStep() { return {WaitKind::NextPhysicsStep, 0, {}, {}}; }
// Checked once a frame; returns at once when already true.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WaitKind::Condition, 0, std::move(condition), {}};
}

// `wait`, after which the sequence goes on only while `still_wanted()` holds, and otherwise ends
// there, quietly, as a stop would: for a sequence whose next steps need something that may be
// gone by then.
inline detail::WaitAwaiter Guarded(detail::WaitAwaiter wait, std::function<bool()> still_wanted) {
  wait.guard = std::move(still_wanted);
  return wait;
}

}  // namespace engine
