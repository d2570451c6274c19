/*
 * Picks the renderer: GL when there is a window and Create succeeds, otherwise the null one, so
 * the caller always gets a renderer.
 */
#include "platform/render/OpenRenderer.h"

#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/window/SdlWindow.h"

namespace engine {

std::unique_ptr<Renderer> OpenRenderer(SdlWindow* window) {
  if (!window) return std::make_unique<NullRenderer>();
  std::string fault;
  // The lambda keeps the raw pointer, so the window must outlive its use.
  auto renderer = GlRenderer::Create([window] { return window->DrawableSize(); }, fault);
  if (renderer) return renderer;
  log::Error("renderer: " + fault + "; drawing nothing");
  return std::make_unique<NullRenderer>();
}

}  // namespace engine
