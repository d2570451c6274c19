/*
 * Reaches the story panel through its text's parent and chains showing, waiting and hiding into
 * the scene's opening.
 */
#include "driving/scene/StoryPanel.h"

#include "core/SceneHelpers.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace driving_scene {

namespace {

engine::GameObject* PanelOf(engine::Text* text) {
  return text ? text->gameObject().parent() : nullptr;
}

}  // namespace

void StoryPanel::Show(const std::string& line) const {
  engine::Text* story = owner_.Resolve(text_);
  if (!story) return;
  story->text = line;
  if (engine::GameObject* panel = PanelOf(story)) panel->SetActive(true);
}

void StoryPanel::Hide() const {
  if (engine::GameObject* panel = PanelOf(owner_.Resolve(text_))) panel->SetActive(false);
}

// The line is taken by value because the coroutine may outlive the caller's string.
engine::Sequence StoryPanel::Opening(std::string line) const {
  Show(line);
  co_await engine::Wait(seconds_);
  Hide();
  // Reached even when there is no story text, so the start button still comes up.
  scene::Show(owner_, startButton_, true);
}

}  // namespace driving_scene
