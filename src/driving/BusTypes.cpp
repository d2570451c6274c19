/*
 * Describes the bus, level-goal and score components to the type registry, tying string names to
 * members. RegisterBusTypes is the way in, as the helpers are local to this file and work on the
 * one registry it passes them. The names are plain strings, so renaming a C++ member does not
 * rename what is registered here.
 */
#include "driving/Bus.h"
#include "driving/Checkpoints.h"
#include "driving/CoinCollecting.h"
#include "driving/DrivingTypes.h"
#include "driving/Player.h"
#include "driving/ScoreAnimation.h"
#include "driving/drawPath.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace {

// The references Bus only reads go in as Optional, the values its methods change as State. The
// private blink ids and sequences stay out.
void RegisterBus(engine::TypeRegistry& types) {
  // The address of the static pointer is handed over, not its value, so this can run before a bus
  // has started.
  types.Register<Bus>("Bus")
      .Instance("instance", &Bus::instance)
      .Optional("door", &Bus::door)
      .Optional("leftIndicators", &Bus::leftIndicators)
      .Optional("rightIndicators", &Bus::rightIndicators)
      .Optional("headLights", &Bus::headLights)
      .State("boolLeftIndicator", &Bus::boolLeftIndicator)
      .State("boolRightIndicator", &Bus::boolRightIndicator)
      .State("boolAlertIndicator", &Bus::boolAlertIndicator)
      .State("boolHeadLights", &Bus::boolHeadLights)
      .State("hit", &Bus::hit)
      .Operation("StopBus", &Bus::StopBus)
      .Operation("StartBus", &Bus::StartBus)
      .Operation("LeftIndicator", &Bus::LeftIndicator)
      .Operation("RightIndicator", &Bus::RightIndicator)
      .Operation("AlertIndicator", &Bus::AlertIndicator)
      .Operation("HeadLights", &Bus::HeadLights)
      .Operation("wait", &Bus::wait);
}

void RegisterLevelGoals(engine::TypeRegistry& types) {
  types.Register<Player>("Player")
      .Instance("instance", &Player::instance)
      .Optional("Interior", &Player::Interior)
      .Optional("Explosion", &Player::Explosion);
  // CoinCollecting and Checkpoints go in by name alone: the first keeps its timer private and the
  // second holds no fields.
  types.Register<CoinCollecting>("CoinCollecting");
  types.Register<Checkpoints>("Checkpoints");
  types.Register<drawPath>("drawPath")
      .Optional("checkpoints", &drawPath::checkpoints)
      .Optional("rendererMaterial", &drawPath::rendererMaterial)
      .State("lineObject", &drawPath::lineObject)
      .State("lineRenderer", &drawPath::lineRenderer);
}

// ScoreAnimation has no State entries: the fields listed are all Optional, and its three starts
// are registered as separate operations.
void RegisterScoreAnimation(engine::TypeRegistry& types) {
  types.Register<ScoreAnimation>("ScoreAnimation")
      .Optional("lvlCash", &ScoreAnimation::lvlCash)
      .Optional("earnedCash", &ScoreAnimation::earnedCash)
      .Optional("totalCash", &ScoreAnimation::totalCash)
      .Optional("targetScore", &ScoreAnimation::targetScore)
      .Optional("animationDuration", &ScoreAnimation::animationDuration)
      .Optional("sound", &ScoreAnimation::sound)
      .Optional("playOnEnable", &ScoreAnimation::playOnEnable)
      .Operation("StartLvlAnimation", &ScoreAnimation::StartLvlAnimation)
      .Operation("StartEarnedAnimation", &ScoreAnimation::StartEarnedAnimation)
      .Operation("StartTotalAnimation", &ScoreAnimation::StartTotalAnimation);
}

}  // namespace

void RegisterBusTypes(engine::TypeRegistry& types) {
  RegisterBus(types);
  RegisterLevelGoals(types);
  RegisterScoreAnimation(types);
}
