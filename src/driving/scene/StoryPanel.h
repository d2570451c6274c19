#pragma once

#include <string>

#include "platform/scene/ObjectRef.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

namespace driving_scene {

// The opening panel of a driving scene is the parent of its story text: a line shows it, and it
// goes as a whole. A scene without the text shows nothing.
void ShowStoryPanel(const engine::Component& owner, const engine::Ref<engine::Text>& text,
                    const std::string& line);
void HideStoryPanel(const engine::Component& owner, const engine::Ref<engine::Text>& text);

}  // namespace driving_scene
