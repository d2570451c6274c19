#pragma once

#include <functional>

namespace engine {

// Runs `frame` once per displayed frame until it returns false. `frames_per_second` is asked
// after each frame: above 0, the loop sleeps away what the frame left of its share.
//
// The desktop loops here and returns when `frame` said stop (DesktopMainLoop.cpp). The browser
// owns the loop (BrowserMainLoop.cpp): `frame` runs on the page's animation frames, and the call
// never comes back to the caller's next line, so the caller's locals live on for the page's life.
void RunMainLoop(std::function<bool()> frame, std::function<int()> frames_per_second);

}  // namespace engine
