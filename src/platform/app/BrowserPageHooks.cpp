#include <emscripten.h>

#include "platform/app/Engine.h"
#include "platform/app/PageHooks.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

Engine* page_engine = nullptr;

constexpr float kGravity = 9.81f;  // m/s²

}  // namespace

void ExposeEngineToPage(Engine& engine) { page_engine = &engine; }

}  // namespace engine

// The page is hidden (another app, the phone locked, the tab left) or shown again: the app goes
// to the background and comes back, as behind a full-screen ad.
extern "C" EMSCRIPTEN_KEEPALIVE void busgame_app_pause(int paused) {
  if (engine::page_engine) engine::page_engine->SetApplicationPaused(paused != 0);
}

// The browser's safe-area insets (env(safe-area-inset-*)) as fractions of the page's width and
// height.
extern "C" EMSCRIPTEN_KEEPALIVE void busgame_safe_area(float left, float top, float right,
                                                       float bottom) {
  if (engine::page_engine) engine::page_engine->SetSafeArea({left, top, right, bottom});
}

// The phone's sideways tilt as the player sees the screen, -1 (left edge down) to 1 (right edge
// down), from its orientation sensor: the accelerometer reading a level phone would give.
extern "C" EMSCRIPTEN_KEEPALIVE void busgame_tilt(float sideways) {
  if (!engine::page_engine) return;
  engine::page_engine->input().SetAcceleration({sideways * engine::kGravity, 0.0f, 0.0f});
}
