#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// What the player asks of the vehicle this physics step. Throttle and brake run 0..1, steer
// -1 (full left) .. 1 (full right).
struct DrivingControls {
  float throttle = 0.0f;
  float brake = 0.0f;
  float steer = 0.0f;
  bool handbrake = false;
};

// Where a request comes from. Each source keeps its own state, so releasing a key on the
// keyboard never cancels the on-screen pedal the player still holds.
enum class DrivingSource { Keyboard, Gamepad, Touch, Console };
inline constexpr size_t kDrivingSourceCount = 4;

enum class DrivingKey { Accelerate, Brake, Left, Right, Handbrake };
std::optional<DrivingKey> DrivingKeyNamed(std::string_view name);

// The one driving input of the game: keyboard, gamepad, on-screen controls and the console all
// feed it, and the active player vehicle reads the combination every physics step.
class DrivingInput {
 public:
  // Digital sources (keyboard, touch buttons, the console's `key`).
  void SetKey(DrivingSource source, DrivingKey key, bool down);
  // Analog steering (gamepad stick, steering wheel, tilt, the console's `steer`), clamped to
  // -1..1. Added to the source's left/right keys.
  void SetSteer(DrivingSource source, float steer);
  // Analog pedals (gamepad triggers), clamped to 0..1.
  void SetPedals(DrivingSource source, float throttle, float brake);
  // Lets go of everything a source holds (a window losing focus, a scene change).
  void Release(DrivingSource source);
  void ReleaseAll();

  DrivingControls Of(DrivingSource source) const;
  // Pedals: the strongest source wins; steering: the sources' sum, clamped; handbrake: any.
  DrivingControls Combined() const;

 private:
  struct SourceState {
    std::array<bool, 5> keys{};
    float steer = 0.0f;
    float throttle = 0.0f;
    float brake = 0.0f;
  };
  std::array<SourceState, kDrivingSourceCount> sources_{};
};

}  // namespace engine
