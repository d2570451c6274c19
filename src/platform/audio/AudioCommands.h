#pragma once

namespace engine {

class Engine;

// sounds: what is audible and which object plays it; app-pause: the app going to the background
// and coming back.
void RegisterAudioCommands(Engine& engine);

}  // namespace engine
