#pragma once

#include <functional>

namespace engine {

class Audio;
class Console;
class World;

// sounds: what is audible and which object plays it; app-pause: the app going to the background
// and coming back (`set_app_paused` tells the app). Everything given outlives the console.
void RegisterAudioCommands(Console& console, const Audio& audio, const World& world,
                           std::function<void(bool)> set_app_paused);

}  // namespace engine
