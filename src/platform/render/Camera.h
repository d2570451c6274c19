#pragma once

#include <string>
#include <vector>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

// A view of the scene from the object's position, looking along its forward (+Z) with its up.
// Cameras draw in order of `depth`, lowest first, each into its `rect` of the frame.
class Camera : public Component {
 public:
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;  // metres
  float farClipPlane = 1000;   // metres; 0 draws nothing but the clear
  float depth = 0;
  bool active = true;
  // "Sky" (the sky's colour), "Color" (backgroundColor), "Depth" (keeps what is drawn) or
  // "Nothing".
  std::string clearFlags = "Sky";
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  // Layers drawn; empty: every layer but those in excludeLayers.
  std::vector<std::string> cullingMask;
  std::vector<std::string> excludeLayers;
  // x, y, width, height as fractions of the frame from the bottom left.
  std::vector<float> rect{0, 0, 1, 1};
  bool orthographic = false;    // a map view: no perspective and no fog
  float orthographicSize = 10;  // half the view's height in metres

  void Awake() override;
  void SetActive(bool on) { active = on; }
  void Activate() { active = true; }
  void Deactivate() { active = false; }
};

}  // namespace engine
