#pragma once

namespace engine {
class Engine;
}

// The console's hand on ads: `ads fill on|off`, `ads state`, `ads finish`, `ads close`,
// `ads consent [granted|refused|error]`, `remote KEY` and `events`. Also tells the ad manager
// where this run keeps its data (the event log goes beside the preference store).
void RegisterAdsCommands(engine::Engine& engine);
