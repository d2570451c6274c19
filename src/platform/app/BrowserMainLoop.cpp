#include <emscripten.h>

#include <utility>

#include "platform/app/MainLoop.h"

namespace engine {
namespace {

void RunOneFrame(void* loop) {
  if (!(*static_cast<std::function<bool()>*>(loop))()) emscripten_cancel_main_loop();
}

}  // namespace

// The page's animation frames set the rhythm (the display's own rate, paused while the page is
// hidden): a frame rate asked for is the browser's to keep, not a sleep's.
void RunMainLoop(std::function<bool()> frame, std::function<int()> /*frames_per_second*/) {
  // Lives as long as the page: the loop may run until the tab closes.
  auto* loop = new std::function<bool()>(std::move(frame));
  emscripten_set_main_loop_arg(RunOneFrame, loop, 0, 1);
}

}  // namespace engine
