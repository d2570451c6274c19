/*
 * Checks the light's type name on Awake: an unknown one is logged with the object's path and
 * replaced by "Point".
 */
#include "platform/render/Light.h"

#include "platform/log/Log.h"

namespace engine {

void Light::Awake() {
  if (lightType == "Directional" || lightType == "Point" || lightType == "Spot") return;
  log::Error("Light on \"" + gameObject().Path() +
             "\": lightType: expected Directional, Point or Spot, got \"" + lightType +
             "\"; using Point");
  lightType = "Point";
}

}  // namespace engine
