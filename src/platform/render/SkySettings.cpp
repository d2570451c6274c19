/*
 * Turns a weather name into a full set of sky, fog and light values by looking it up in a fixed
 * table. Awake applies the authored name through SetWeather, which game code can call again later
 * to switch.
 */
#include "platform/render/SkySettings.h"

#include "platform/log/Log.h"

namespace engine {
namespace {

struct Weather {
  const char* name;
  Color sky, fog;
  float fog_start, fog_end;
  Color sun;
  float light_level;
  Color ambient;
};

// Entries are filled by position, so their values must follow the field order of Weather. A new
// name also belongs in the error text of SetWeather, which lists the names by hand.
constexpr Weather kWeathers[] = {
    {"day",
     {0.53f, 0.75f, 0.95f, 1},
     {0.75f, 0.85f, 0.95f, 1},
     120,
     400,
     {1, 0.96f, 0.88f, 1},
     1.0f,
     {0.42f, 0.45f, 0.5f, 1}},
    {"rain",
     {0.45f, 0.5f, 0.56f, 1},
     {0.5f, 0.55f, 0.6f, 1},
     30,
     160,
     {0.8f, 0.85f, 0.9f, 1},
     0.65f,
     {0.4f, 0.42f, 0.46f, 1}},
    {"storm",
     {0.2f, 0.22f, 0.27f, 1},
     {0.25f, 0.27f, 0.3f, 1},
     15,
     100,
     {0.6f, 0.65f, 0.75f, 1},
     0.4f,
     {0.3f, 0.32f, 0.38f, 1}},
    {"night",
     {0.03f, 0.05f, 0.12f, 1},
     {0.05f, 0.07f, 0.12f, 1},
     40,
     220,
     {0.35f, 0.4f, 0.6f, 1},
     0.3f,
     {0.18f, 0.2f, 0.3f, 1}},
};

}  // namespace

// An empty name keeps the fields as authored.
void SkySettings::Awake() {
  if (!weather.empty()) SetWeather(weather);
}

void SkySettings::SetWeather(const std::string& name) {
  for (const Weather& w : kWeathers) {
    if (name != w.name) continue;
    weather = name;
    skyColor = w.sky;
    fogColor = w.fog;
    fogStart = w.fog_start;
    fogEnd = w.fog_end;
    sunColor = w.sun;
    lightLevel = w.light_level;
    ambientColor = w.ambient;
    return;
  }
  // Reached only when no entry matched; the previous weather and all its values are still in
  // place.
  log::Error("SkySettings on \"" + gameObject().Path() + "\": weather: expected day, rain, " +
             "storm or night, got \"" + name + "\"");
}

}  // namespace engine
