#pragma once

#include <map>

#include "platform/input/Haptics.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Haptic;
struct _SDL_Sensor;

namespace engine {

class Input;

// Feeds the input layer from SDL's events in a window: keys, typed text for the focused field,
// the mouse as a finger, real touches (each finger its own pointer), game controllers (opened as
// they are plugged in) and the accelerometer where the device has one.
class SdlInput {
 public:
  explicit SdlInput(Input& input);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Handle(const SDL_Event& event);
  // Vibrates every rumble device there is; false when there is none.
  bool Rumble(float strength, int milliseconds);

 private:
  void HandleKey(const SDL_Event& event);
  void HandlePointer(const SDL_Event& event);
  void HandleController(const SDL_Event& event);
  void OpenController(int device_index);
  int FingerPointer(long long finger);

  Input& input_;
  std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
  _SDL_Sensor* accelerometer_ = nullptr;
  _SDL_Haptic* haptic_ = nullptr;
  std::map<long long, int> fingers_;  // SDL's finger id to the input layer's pointer
};

// Pulses through SDL's rumble (controllers) or haptic device (a phone's motor), where present,
// and the phone's own motor in a browser.
class SdlHaptics : public Haptics {
 public:
  explicit SdlHaptics(SdlInput& input) : input_(input) {}

 protected:
  void Play(float strength, int milliseconds) override;

 private:
  SdlInput& input_;
};

}  // namespace engine
