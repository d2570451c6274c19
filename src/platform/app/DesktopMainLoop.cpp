/*
 * Runs frames back to back until one returns false, asking for the wanted rate after each; a rate
 * of zero or less means no waiting.
 */
#include <SDL.h>

#include "platform/app/MainLoop.h"

namespace engine {

void RunMainLoop(std::function<bool()> frame, std::function<int()> frames_per_second) {
  const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
  for (;;) {
    const Uint64 started = SDL_GetPerformanceCounter();
    if (!frame()) return;
    if (const int fps = frames_per_second(); fps > 0) {
      const double used =
          static_cast<double>(SDL_GetPerformanceCounter() - started) / ticks_per_second;
      // At 60 fps, 0.010 s used leaves 0.00667 s, so the delay is 6 ms.
      const double spare = 1.0 / fps - used;
      if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000));
    }
  }
}

}  // namespace engine
