/*
 * Feeds SDL's events into the input layer and drives vibration the other way. Handle sorts each
 * event: keys and text go to the focused input field or to the actions, mouse and fingers become
 * numbered pointers, and controllers and the accelerometer report their readings. Controllers are
 * kept by instance id and fingers by SDL's finger id, and both maps must follow the connect,
 * remove, down and lift events. The devices opened here are closed by the destructor.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

#include "platform/device/Machine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/InputField.h"

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR | SDL_INIT_HAPTIC;

// Mouse positions are window points; the input layer wants fractions of the screen.
glm::vec2 WindowFraction(Uint32 window_id, int x, int y) {
  // The 1 by 1 size stands when the window is not found, and the max below guards against dividing
  // by zero. In a window 1280 wide, x = 640 gives 0.5.
  int width = 1, height = 1;
  if (SDL_Window* window = SDL_GetWindowFromID(window_id))
    SDL_GetWindowSize(window, &width, &height);
  return {static_cast<float>(x) / std::max(width, 1), static_cast<float>(y) / std::max(height, 1)};
}

SDL_Sensor* OpenAccelerometer() {
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    // Takes the first accelerometer listed; the caller gets null when there is none or it fails to
    // open.
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return SDL_SensorOpen(i);
  }
  return nullptr;
}

SDL_Haptic* OpenRumbleMotor() {
  if (SDL_NumHaptics() <= 0) return nullptr;
  SDL_Haptic* haptic = SDL_HapticOpen(0);
  // SDL needs this call before a simple rumble can be played. A device that cannot do it is closed
  // at once, as nobody else would hold its handle.
  if (haptic && SDL_HapticRumbleInit(haptic) != 0) {
    SDL_HapticClose(haptic);
    return nullptr;
  }
  return haptic;
}

}  // namespace

SdlInput::SdlInput(Input& input) : input_(input) {
  // Failure is only logged: keyboard, mouse and touch do not depend on these subsystems.
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    log::Info(fmt::format("input: no controllers, sensors or haptics ({})", SDL_GetError()));
    return;
  }
  // Picks up controllers already plugged in. SDL may announce the same ones again with an added
  // event, which OpenController sorts out.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
  accelerometer_ = OpenAccelerometer();
  haptic_ = OpenRumbleMotor();
}

SdlInput::~SdlInput() {
  // Device handles are closed before their subsystems are shut down.
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (haptic_) SDL_HapticClose(haptic_);
  SDL_QuitSubSystem(kSubsystems);
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      HandleKey(event);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.ReleaseAll();
      break;
    case SDL_SENSORUPDATE:
      // Readings from other sensors are ignored, since their three numbers would not be this
      // accelerometer's.
      if (accelerometer_ && event.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
        input_.SetAcceleration({event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]});
      }
      break;
    default:
      // Both are called for the remaining events, and each ignores the types it does not know.
      HandlePointer(event);
      HandleController(event);
  }
}

void SdlInput::HandleKey(const SDL_Event& event) {
  InputField* field = input_.ui().focused();
  if (event.type == SDL_TEXTINPUT) {
    if (field) field->TypeText(event.text.text);
    return;
  }
  if (event.type == SDL_KEYUP) {
    // Releases go through even while a field has the focus, so a key held since before the focus
    // came does not stay down.
    input_.KeyUp(event.key.keysym.sym);
    return;
  }
  // Key repeats count here, so holding Backspace goes on deleting.
  if (field && event.key.keysym.sym == SDLK_BACKSPACE) field->Backspace();
  // `field` still holds the old focus after this call, so the Return that leaves the field is not
  // also sent on as an action key.
  if (field && event.key.keysym.sym == SDLK_RETURN) input_.ui().Focus(nullptr);
  // Letters typed into a name are not horn, lights or pause.
  if (!event.key.repeat && !field) input_.KeyDown(event.key.keysym.sym);
}

void SdlInput::HandlePointer(const SDL_Event& event) {
  const auto report = [](std::optional<std::string> fault) {
    if (fault) log::Error(*fault);
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches come as finger events too; their synthetic mouse copies are skipped.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input_.PointerDown(WindowFraction(event.button.windowID, event.button.x, event.button.y));
      } else {
        report(input_.PointerUp(
            WindowFraction(event.button.windowID, event.button.x, event.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // Sent with or without a button down; Input tells a hover from a drag by whether the pointer
      // is held.
      input_.PointerMove(WindowFraction(event.motion.windowID, event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
      // SDL gives finger positions as fractions already, so they need no conversion from window
      // points.
      input_.PointerDown({event.tfinger.x, event.tfinger.y}, FingerPointer(event.tfinger.fingerId));
      break;
    case SDL_FINGERMOTION:
      // Motion from a finger whose press was not seen has no pointer number and is dropped.
      if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
        input_.PointerMove({event.tfinger.x, event.tfinger.y}, it->second);
      }
      break;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
        // The number is copied out because erasing invalidates the iterator. The map is up to date
        // before the lift is reported, as the lift may run a click's binding.
        const int pointer = it->second;
        fingers_.erase(it);
        report(input_.PointerUp({event.tfinger.x, event.tfinger.y}, nullptr, pointer));
      }
      break;
    default:
      break;
  }
}

// Each finger on the screen is a pointer of its own, numbered from 1 (the mouse is the main one)
// and numbers reused once lifted.
int SdlInput::FingerPointer(long long finger) {
  // A finger that goes down twice without a lift keeps its number, so Input recognises the same
  // pointer.
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  const auto taken = [this](int pointer) {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [pointer](const auto& held) { return held.second == pointer; });
  };
  // Searches for the lowest free number: with fingers 1 and 2 down, lifting 1 gives 1 to the next
  // finger, not 3.
  int pointer = Input::kMainPointer + 1;
  while (taken(pointer)) ++pointer;
  fingers_[finger] = pointer;
  return pointer;
}

void SdlInput::HandleController(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index, but for a removed one it is the instance
      // id, which is the key of controllers_.
      OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      input_.PadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // 16384 becomes about 0.5. The lowest reading, -32768, falls just below -1 and is clamped by
      // SetPadAxis. Axes other than the four below are ignored.
      const float value = static_cast<float>(event.caxis.value) / 32767.0f;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input_.SetPadAxis(PadAxis::LeftX, value);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input_.SetPadAxis(PadAxis::LeftY, value);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        input_.SetPadAxis(PadAxis::TriggerLeft, value);
      }
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        input_.SetPadAxis(PadAxis::TriggerRight, value);
      }
      break;
    }
    default:
      break;
  }
}

void SdlInput::OpenController(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) return;
  // Device indices shift as controllers come and go; the instance id stays the same while one is
  // connected.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (controllers_.count(id)) {
    // SDL counts opens of the same controller, so this close only undoes the extra one and the
    // stored handle stays valid.
    SDL_GameControllerClose(controller);
    return;
  }
  controllers_[id] = controller;
  log::Info(fmt::format("input: game controller \"{}\"", SDL_GameControllerName(controller)));
}

// Returns true if at least one device accepted the pulse. Strength 0.5 becomes level 32767 on both
// motors of each controller.
bool SdlInput::Rumble(float strength, int milliseconds) {
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  bool felt = false;
  for (auto& [id, controller] : controllers_) {
    // The call stands left of the ||, so every controller is rumbled even after an earlier one
    // succeeded; swapping the operands would skip the rest.
    felt = SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(milliseconds)) ==
               0 ||
           felt;
  }
  if (haptic_) {
    felt = SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(milliseconds)) == 0 || felt;
  }
  return felt;
}

void SdlHaptics::Play(float strength, int milliseconds) {
  // The result is not used: the machine's own vibration is asked for either way, and it is given
  // the length but no strength.
  input_.Rumble(strength, milliseconds);
  machine::Vibrate(milliseconds);
}

}  // namespace engine
