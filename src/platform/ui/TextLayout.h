#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "platform/ui/CanvasLayout.h"
#include "platform/ui/TextTextures.h"

namespace engine {

class FontLibrary;
class Text;

// How a text of a laid-out element is drawn: its pixel size on this screen, wrapped at the
// element's width. One rule for the renderer and for the layout checks.
TextStyle TextStyleFor(const Text& text, const UiNode& node);
// Where glyphs of `size` pixels land inside the element: centred vertically, aligned across.
UiRect PlaceText(const Text& text, const UiNode& node, glm::vec2 size);
// The pixels the glyphs take when drawn in `style` (one line as wide as its letters, or the
// wrapped lines), without a GPU; nullopt without a font.
std::optional<glm::vec2> MeasureText(FontLibrary& fonts, const std::string& text,
                                     const TextStyle& style);

}  // namespace engine
