/*
 * Registers Animator with its authored fields, its readouts and two operations, which throw on a
 * fault where Play and SetBool return false. The readouts are private, so Animator has to befriend
 * this function.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types) {
  types.Register<Animator>("Animator")
      .Field("clip", &Animator::clip)
      .Optional("defaultState", &Animator::defaultState)
      .Optional("unscaledTime", &Animator::unscaledTime)
      .State("state", &Animator::state_)
      .State("stateTime", &Animator::state_time_)
      .State("finished", &Animator::finished_)
      .State("error", &Animator::error_)
      .Operation("Play", &Animator::PlayOperation)
      .Operation("SetBool", &Animator::SetBoolOperation);
}

}  // namespace engine
