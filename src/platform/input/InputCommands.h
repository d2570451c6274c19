#pragma once

namespace engine {

class Engine;

// Console commands that play the player's fingers, mouse and keyboard: finger, swipe, click and
// type, and haptics (the pulses fired so far).
void RegisterInputCommands(Engine& engine);

}  // namespace engine
