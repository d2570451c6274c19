#pragma once

#include <functional>

namespace engine {

class Console;
class Haptics;
class Input;

// Console commands that play the player's fingers, mouse and keyboard: finger, swipe, click and
// type, and haptics (the pulses fired so far). `input` outlives the console; `haptics` answers
// the motor in use at the time (a window swaps it).
void RegisterInputCommands(Console& console, Input& input, std::function<const Haptics&()> haptics);

}  // namespace engine
