#include "platform/window/SdlWindow.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/render/GlApi.h"

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)
// The browser's WebGL 2, which is OpenGL ES 3.0; the window is the page's canvas.
constexpr int kContextMinor = 0;
constexpr int kContextProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* kContextName = "WebGL 2 (OpenGL ES 3.0)";
// WebGL lets no one wait on a fence (its longest client wait is 0): the browser paces frames.
constexpr bool kWaitForLastFrame = false;
// The canvas's drawing buffer holds the device's pixels (its CSS size times the device pixel
// ratio), so a phone's user interface is as sharp as its screen.
constexpr Uint32 kPixelFlags = SDL_WINDOW_ALLOW_HIGHDPI;
#else
constexpr int kContextMinor = 3;
constexpr int kContextProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* kContextName = "OpenGL 3.3 core";
constexpr bool kWaitForLastFrame = true;
constexpr Uint32 kPixelFlags = 0;
#endif

}  // namespace

bool SdlWindow::DisplayAvailable() {
#if defined(__EMSCRIPTEN__)
  return true;
#else
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
#endif
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::Warn(fmt::format("window: no display ({})", SDL_GetError()));
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kContextMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kContextProfile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | kPixelFlags);
  if (!window) {
    log::Warn(fmt::format("window: cannot be created ({})", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    log::Warn(fmt::format("window: no {} context ({})", kContextName, SDL_GetError()));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(1);
  log::Info(fmt::format("window: {}x{}, OpenGL {}", width, height,
                        reinterpret_cast<const char*>(glGetString(GL_VERSION))));
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, context));
}

SdlWindow::SdlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}

SdlWindow::~SdlWindow() {
  if (last_frame_) glDeleteSync(static_cast<GLsync>(last_frame_));
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (handler) handler(event);
  }
  return open;
}

void SdlWindow::Clear(const Color& color) {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  glViewport(0, 0, width, height);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Some swaps (SDL's offscreen window, a software driver on many cores) neither flush nor wait:
// frames pile up in the driver, memory climbs by hundreds of megabytes a second and frames
// arrive in bursts. Each frame is flushed with a fence after it, and the next one waits for the
// fence of the one before: at most one frame queued while the next is drawn.
void SdlWindow::Present() {
  if (!kWaitForLastFrame) {
    SDL_GL_SwapWindow(window_);
    return;
  }
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  SDL_GL_SwapWindow(window_);
  if (auto* last = static_cast<GLsync>(last_frame_)) {
    constexpr GLuint64 kOneSecond = 1000000000;  // ns; a lost context must not hang the game
    glClientWaitSync(last, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
    glDeleteSync(last);
  }
  last_frame_ = fence;
}

std::pair<int, int> SdlWindow::DrawableSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {width, height};
}

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

double SdlWindow::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
