/*
 * Turns swipes into driving. Each enabled bus listens to the same recognizer: SwipeStart marks the
 * bus under the finger with LerpStart, SwipeMove sets dir from the swipe along the bus's axis, and
 * SwipeEnd sets Swipe when both are present. FixedUpdate then moves the bus until a blocker ahead
 * or contact with another bus calls Reset, which clears all three.
 */
#include "minigames/parkingjam/PlayerControl.h"

#include "core/Tags.h"
#include "minigames/parkingjam/JamLot.h"
#include "minigames/parkingjam/ScreenRay.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace {

constexpr float kLookAhead = 1.0f;  // metres from the bus's origin

bool IsBlocker(const engine::GameObject& object) {
  return object.tag() == tags::Player || object.tag() == tags::Obstacle;
}

}  // namespace

void PlayerControl::Start() {
  if (engine::GameObject* manager = world().FindByName("AudioManager2")) {
    crash_ = manager->GetComponent<engine::AudioSource>();
  }
  for (engine::GameObject* above = gameObject().parent(); above; above = above->parent()) {
    if ((lot_ = above->GetComponent<JamLot>())) break;
  }
}

void PlayerControl::OnEnable() { Subscribe(); }
void PlayerControl::OnDisable() { Unsubscribe(); }

void PlayerControl::Subscribe() {
  engine::Input* input = services().input;
  // A nonzero first id means the handlers are already attached, so a repeated call adds no
  // duplicates.
  if (!input || subscriptions_[0]) return;
  engine::GestureRecognizer& gestures = input->gestures();
  subscriptions_[0] = gestures.OnSwipeStart([this](const auto& e) { SwipeStart(e); });
  subscriptions_[1] = gestures.OnSwipe([this](const auto& e) { SwipeMove(e); });
  subscriptions_[2] = gestures.OnSwipeEnd([this](const auto& e) { SwipeEnd(e); });
}

void PlayerControl::Unsubscribe() {
  engine::Input* input = services().input;
  for (uint64_t& id : subscriptions_) {
    if (input && id) input->gestures().Unsubscribe(id);
    // Zeroing the id lets a later Subscribe attach again.
    id = 0;
  }
}

void PlayerControl::SwipeStart(const engine::SwipeEvent& swipe) {
  const auto hit = CastFromMainCamera(world(), swipe.start);
  if (!hit || !hit->object) return;
  // The ray may hit a collider on a child object, so the walk upward looks for this bus among its
  // ancestors.
  for (engine::GameObject* o = hit->object; o; o = o->parent()) {
    if (o == &gameObject()) LerpStart = true;
  }
}

void PlayerControl::SwipeMove(const engine::SwipeEvent& swipe) {
  using D = engine::SwipeDirection;
  const bool forward_positive = Horizontal ? right : up;
  int along = 0;  // +1 toward screen-right or screen-up
  if (Horizontal && swipe.direction == D::Right) along = 1;
  if (Horizontal && swipe.direction == D::Left) along = -1;
  if (!Horizontal && swipe.direction == D::Up) along = 1;
  if (!Horizontal && swipe.direction == D::Down) along = -1;
  // A horizontal bus facing left (right false) swiped to the right has along 1 and gets dir -1, so
  // it reverses toward screen-right. A swipe across its axis leaves dir as it was.
  if (along != 0) dir = forward_positive ? along : -along;
}

void PlayerControl::SwipeEnd(const engine::SwipeEvent& /*swipe*/) {
  if (LerpStart && dir != 0) {
    Swipe = true;
    if (engine::AudioSource* engine_sound = Resolve(audioSource)) engine_sound->Play();
  } else {
    // SwipeMove also sets dir on buses the swipe did not start on. Without this clearing, a later
    // tap on such a bus would send it off in the old direction.
    LerpStart = false;
    dir = 0;
  }
}

int PlayerControl::WorldStep() const {
  const bool forward_positive = Horizontal ? right : up;
  // A dir of 0 counts as forward. With right false and dir -1 the signs cancel to +1.
  return (forward_positive ? 1 : -1) * (dir >= 0 ? 1 : -1);
}

bool PlayerControl::BlockedAhead() const {
  engine::PhysicsWorld* physics = services().physics;
  // Without physics nothing counts as blocking, and contact callbacks are left to stop the bus.
  if (!physics) return false;
  const glm::vec3 heading = transform().forward() * float(dir > 0 ? 1 : -1);
  const auto hit = physics->RayCast(transform().position(), heading, kLookAhead);
  return hit && hit->object && hit->object != &gameObject() && IsBlocker(*hit->object);
}

void PlayerControl::FixedUpdate() {
  if (!Swipe) return;
  if (BlockedAhead()) {
    Reset();
    return;
  }
  // The sign of dir carries through: at speed 10, a step of 0.02 s and dir -1 gives -0.2 m along
  // forward.
  const float step = float(engine::Clock::kFixedStep) * speed * float(dir);
  transform().SetPosition(transform().position() + transform().forward() * step);
}

void PlayerControl::OnTriggerEnter(engine::GameObject& other) {
  // Checking Swipe means a parked bus that is struck does not reset itself.
  if (Swipe && other.tag() == tags::Player) Reset();
}

void PlayerControl::OnCollisionEnter(engine::GameObject& other) {
  if (Swipe && other.tag() == tags::Player) Reset();
}

void PlayerControl::Reset() {
  const bool was_driving = Swipe;
  // Snap must come before the clearing below, while dir still tells which way the bus was driving.
  if (was_driving && lot_) lot_->Snap(*this);
  Swipe = false;
  LerpStart = false;
  dir = 0;
  if (crash_) crash_->Play();
  if (engine::AudioSource* engine_sound = Resolve(audioSource)) engine_sound->Stop();
}
