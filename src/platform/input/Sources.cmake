# Input sources of the platform library.
target_sources(platform PRIVATE
  platform/input/GestureRecognizer.cpp
  platform/input/HapticPulse.cpp
  platform/input/Input.cpp
  platform/input/InputAction.cpp
  platform/input/InputCommands.cpp
  platform/input/KeyBindings.cpp
  platform/input/SdlInput.cpp
)
