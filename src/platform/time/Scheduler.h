#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/time/Sequence.h"

namespace engine {

class Component;

// Runs the timed sequences and delayed calls of every behaviour of one world. The world tells it
// when a frame or a physics step has happened and when an owner is hidden or destroyed.
class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts `sequence` at once: it runs up to its first wait before this returns. Returns an id
  // for Stop, or 0 when it already finished.
  uint64_t Start(Component* owner, Sequence sequence);
  void Stop(uint64_t id);
  void StopAll(const Component* owner);
  bool IsRunning(uint64_t id) const;
  size_t RunningCount(const Component* owner) const;

  // Delayed calls of a named operation of the owner's type, in game seconds. `repeat_every` <= 0
  // makes a one-off call.
  void Invoke(Component* owner, const std::string& operation, double delay, double repeat_every);
  void CancelInvoke(const Component* owner, const std::string& operation);
  void CancelAllInvokes(const Component* owner);
  bool IsInvoking(const Component* owner, const std::string& operation) const;

  // Clock values the waits are measured against: real-time waits count `foreground_real_time`,
  // except those of owners that run while the app is paused, which count `real_time`.
  void Publish(double game_time, double real_time, double foreground_real_time, long long frame) {
    game_time_ = game_time;
    real_time_ = real_time;
    foreground_real_time_ = foreground_real_time;
    frame_ = frame;
  }
  // While the app is paused only the sequences and delayed calls of owners whose object runs
  // while the app is paused go on; the rest resume where they stood when it comes back.
  void SetApplicationPaused(bool paused) { app_paused_ = paused; }
  // Resumes the sequences whose frame-bound waits are over and fires due delayed calls.
  void RunFrame();
  // Resumes the sequences waiting for the next physics step.
  void RunPhysicsStep();

 private:
  struct Running;
  struct Delayed;
  void Resume(Running& running);
  static bool WaitsForFrame(const Running& running);
  bool Due(const Running& running) const;
  void Compact();

  std::vector<std::unique_ptr<Running>> running_;
  std::vector<Delayed> delayed_;
  // Per owner, its entries not yet compacted away: stopping an owner with none costs nothing,
  // so a bulk destroy stays linear.
  std::unordered_map<const Component*, std::vector<Running*>> running_of_;
  std::unordered_map<const Component*, size_t> delayed_of_;
  uint64_t next_id_ = 1;
  int passes_in_progress_ = 0;
  bool buried_ = false;     // an entry marked dead since the last Compact
  size_t frame_waits_ = 0;  // entries for which WaitsForFrame holds
  double game_time_ = 0;
  double real_time_ = 0;
  double foreground_real_time_ = 0;
  long long frame_ = 0;
  bool app_paused_ = false;
  long long step_ = 0;
};

}  // namespace engine
