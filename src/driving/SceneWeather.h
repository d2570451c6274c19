#pragma once

#include <string>

#include "platform/scene/ObjectRef.h"

namespace engine {
class Component;
}

// The weather of a driving scene, set once at scene start: a storm, rain or a clear day. The
// city and offroad controllers both carry it; each says which component its objects live under.
class SceneWeather {
 public:
  virtual ~SceneWeather() = default;

  std::string DaySkyBox = "day", RainSkyBox = "rain", StormSkyBox = "storm";
  engine::ObjectRef Rain, Storm, sky;  // `sky` carries the scene's SkySettings

  void Stormy();  // the storm sky and the `Storm` effect
  void Rainy();   // the rain sky and the `Rain` effect
  void Sunny();   // the day sky only

 protected:
  // By the stored "SelectedLevel": 0, 3, 6, 9, 12 storm; 1, 4, 7, 10, 13 rain; 2, 5, 8, 11, 14
  // day. Any other stored value leaves the scene's authored sky.
  void WeatherForStoredLevel();

  virtual engine::Component& WeatherOwner() = 0;  // the controller the weather belongs to

 private:
  void SetSky(const std::string& weather);
};
