#pragma once

#include <string>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

// The scene's sky and weather: the colour cameras clear to, fog, and how bright the sun and
// the ambient light are. A `weather` ("day", "rain", "storm", "night") sets every other field
// when the object wakes and whenever SetWeather is called; fields authored next to it are
// overridden. The first active one in the scene counts.
class SkySettings : public Component {
 public:
  std::string weather;
  Color skyColor{0.53f, 0.75f, 0.95f, 1};
  Color fogColor{0.75f, 0.85f, 0.95f, 1};
  float fogStart = 120;  // metres; fogEnd <= fogStart turns fog off
  float fogEnd = 400;
  Color sunColor{1.0f, 0.96f, 0.88f, 1};
  float lightLevel = 1;  // scales the sun and the ambient light
  Color ambientColor{0.42f, 0.45f, 0.5f, 1};

  void Awake() override;
  void SetWeather(const std::string& name);
};

}  // namespace engine
