#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/scene/Color.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The game's window with an OpenGL 3.3 core context (in a browser: the page's canvas, WebGL 2).
// Drawing beyond a cleared frame belongs to the renderer.
class SdlWindow {
 public:
  // Opens a window, or returns nullptr (with the reason logged) when no display can be used.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height);
  // Whether a window can be shown at all: a display server on the desktop, always in a browser.
  static bool DisplayAvailable();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles pending window events, handing each to `handler` (the input layer); false once the
  // player closed the window.
  bool PollEvents(const std::function<void(const SDL_Event&)>& handler = {});
  void Clear(const Color& color);
  void Present();
  void SetTitle(const std::string& title);
  // The size of the frame in pixels; follows resizes (the renderer reads it every frame).
  std::pair<int, int> DrawableSize() const;
  // Seconds since the window opened, from the high-resolution counter.
  double Seconds() const;

 private:
  SdlWindow(SDL_Window* window, void* context);
  SDL_Window* window_;
  void* context_;
  void* last_frame_ = nullptr;  // the GL fence after the frame presented last, until it is done
};

}  // namespace engine
