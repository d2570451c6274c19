#pragma once

#include <string>

#include "platform/scene/ObjectRef.h"
#include "platform/time/Sequence.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

namespace driving_scene {

// The opening panel of a driving scene, the parent of its story text: a line shows it, and it
// goes as a whole. A scene without the text shows nothing.
class StoryPanel {
 public:
  StoryPanel(const engine::Component& owner, const engine::Ref<engine::Text>& text,
             const engine::ObjectRef& startButton, double seconds)
      : owner_(owner), text_(text), startButton_(startButton), seconds_(seconds) {}

  void Show(const std::string& line) const;
  void Hide() const;
  // The scene's opening: `line` for the panel's seconds of game time, then the panel goes and
  // START ENGINE comes up. Run on the owner: `owner.StartSequence(story.Opening(line))`.
  engine::Sequence Opening(std::string line) const;

 private:
  const engine::Component& owner_;
  const engine::Ref<engine::Text>& text_;
  const engine::ObjectRef& startButton_;
  double seconds_;
};

}  // namespace driving_scene
