#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "platform/scene/Component.h"

namespace engine {

// The root of a user interface drawn over the scene. Its elements are laid out in canvas units
// of a reference screen and scaled to the real one, so a layout authored for 1920x1080 keeps
// its proportions on 4:3 tablets and tall phones alike.
class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  // "MatchWidthOrHeight" scales by `matchWidthOrHeight`; "Expand" scales so the whole reference
  // screen fits, the canvas growing beyond it along the screen's longer side: what is laid out
  // inside the reference stays on a tall phone and a tablet alike.
  std::string screenMatchMode = "MatchWidthOrHeight";
  // 0 scales with the screen width, 1 with its height, between them a logarithmic blend.
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;  // higher canvases draw on top and are hit first
  // kScreenSpaceOverlay draws over every camera; kScreenSpaceCamera draws through `worldCamera`
  // (an object with a Camera), so the interface belongs to that camera's view.
  static constexpr int kScreenSpaceOverlay = 0;
  static constexpr int kScreenSpaceCamera = 1;
  int renderMode = kScreenSpaceOverlay;
  ObjectRef worldCamera;

  // Reports a match mode it does not know.
  void Awake() override;
  // Pixels per canvas unit on a screen of `screen` pixels.
  float ScaleFactor(glm::vec2 screen) const;
};

}  // namespace engine
