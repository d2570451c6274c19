#pragma once

namespace engine {
class Console;
class PreferenceStore;
}  // namespace engine

// The console's hand on ads: `ads fill on|off`, `ads state`, `ads finish`, `ads close`,
// `ads consent [granted|refused|error]` (the consent answers kept in `prefs`), `remote KEY` and
// `events`.
void RegisterAdsCommands(engine::Console& console, engine::PreferenceStore& prefs);
