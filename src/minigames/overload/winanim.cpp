/*
 * Chases its own child, which moves along with it, so the target is never reached and the walk
 * goes on. Steering is therefore just a matter of rotation.
 */
#include "minigames/overload/winanim.h"

#include "core/Tags.h"
#include "minigames/overload/OverloadRules.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

void winanim::Start() {
  if (engine::GameObject* ahead = gameObject().child(0)) pos = ahead->ref();
}

void winanim::Update() {
  engine::GameObject* ahead = Resolve(pos);
  if (!ahead) return;
  const float dt = static_cast<float>(time().deltaTime());
  transform().SetPosition(
      overload::StepToward(transform().position(), ahead->transform().position(), speed, dt));
}

void winanim::OnTriggerEnter(engine::GameObject& other) {
  if (other.CompareTag(tags::ChangeRot1)) {
    // The angle is set, not added, so touching the same pad again changes nothing.
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  } else if (other.CompareTag(tags::ChangeRot)) {
    transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  }
}
