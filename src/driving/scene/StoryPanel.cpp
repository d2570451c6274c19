#include "driving/scene/StoryPanel.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace driving_scene {

namespace {

engine::GameObject* PanelOf(engine::Text* text) {
  return text ? text->gameObject().parent() : nullptr;
}

}  // namespace

void ShowStoryPanel(const engine::Component& owner, const engine::Ref<engine::Text>& text,
                    const std::string& line) {
  engine::Text* story = owner.Resolve(text);
  if (!story) return;
  story->text = line;
  if (engine::GameObject* panel = PanelOf(story)) panel->SetActive(true);
}

void HideStoryPanel(const engine::Component& owner, const engine::Ref<engine::Text>& text) {
  if (engine::GameObject* panel = PanelOf(owner.Resolve(text))) panel->SetActive(false);
}

}  // namespace driving_scene
