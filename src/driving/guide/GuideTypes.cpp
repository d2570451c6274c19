/*
 * Enters the guide's components in the type registry under their class names, with the box and
 * label of the two HUD lines as optional fields; CityGuideFeed has no fields to bind.
 */
#include "driving/DrivingTypes.h"
#include "driving/guide/CityGuideFeed.h"
#include "driving/guide/GoalGuide.h"
#include "driving/guide/RacePosition.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"

void RegisterGuideTypes(engine::TypeRegistry& types) {
  types.Register<GoalGuide>("GoalGuide")
      .Optional("box", &GoalGuide::box)
      .Optional("label", &GoalGuide::label);
  types.Register<CityGuideFeed>("CityGuideFeed");
  types.Register<RacePosition>("RacePosition")
      .Optional("box", &RacePosition::box)
      .Optional("label", &RacePosition::label);
}
