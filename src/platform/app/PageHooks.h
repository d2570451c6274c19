#pragma once

namespace engine {

class Engine;

// Hands the page's own events to the engine (BrowserPageHooks.cpp): the page hidden or shown
// (the app going to the background and back), the screen's safe area and the phone's tilt, each
// called by the page's script between frames. The desktop has no page (DesktopPageHooks.cpp does
// nothing). `engine` outlives the page's calls.
void ExposeEngineToPage(Engine& engine);

}  // namespace engine
