/*
 * Turns the stored level number into a sky name and, for storm and rain, shows an effect object
 * too. Objects are looked up through the component WeatherOwner returns, so the derived controller
 * decides where references resolve.
 */
#include "driving/SceneWeather.h"

#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "platform/render/SkySettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

void SceneWeather::WeatherForStoredLevel() {
  engine::Component& owner = WeatherOwner();
  const int level = prefs::Read(*owner.services().prefs, prefs::SelectedLevel);
  // Tested before the remainder: -1 % 3 is -1 and would fall through to the clear day. Level 7
  // gives 1, rain.
  if (level < 0 || level > prefs::kLastUnlockableLevel) return;  // the authored sky stays
  switch (level % 3) {
    case 0:
      Stormy();
      break;
    case 1:
      Rainy();
      break;
    default:
      Sunny();
      break;
  }
}

void SceneWeather::Stormy() {
  SetSky(StormSkyBox);
  scene::Show(WeatherOwner(), Storm, true);
}

void SceneWeather::Rainy() {
  SetSky(RainSkyBox);
  scene::Show(WeatherOwner(), Rain, true);
}

void SceneWeather::Sunny() { SetSky(DaySkyBox); }

void SceneWeather::SetSky(const std::string& weather) {
  engine::GameObject* object = WeatherOwner().Resolve(sky);
  if (auto* settings = object ? object->GetComponent<engine::SkySettings>() : nullptr) {
    settings->SetWeather(weather);
  }
}
