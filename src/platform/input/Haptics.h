#pragma once

namespace engine {

// The device's vibration. Every pulse is counted, felt or not, so headless runs and tests can
// see that one was fired.
class Haptics {
 public:
  virtual ~Haptics() = default;

  // A short medium-strength pulse, as for a tap on an object in the world.
  void MediumImpact() {
    ++pulses_;
    Play(0.5f, 40);
  }
  int pulses() const { return pulses_; }

 protected:
  // strength 0..1, length in milliseconds
  virtual void Play(float strength, int milliseconds) = 0;

 private:
  int pulses_ = 0;
};

// No vibration motor: pulses are only counted.
class NullHaptics : public Haptics {
 protected:
  void Play(float, int) override {}
};

}  // namespace engine
