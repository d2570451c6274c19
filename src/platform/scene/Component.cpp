/*
 * Gives components short ways to reach their object, world and scheduler. Everything here but
 * SetEnabled's early return goes through object_, which is null during construction, so derived
 * constructors must not call these methods; Awake is the earliest hook for that. Scheduler calls
 * pass the component itself as the owner, which lets its sequences and delayed calls be cancelled
 * together.
 */
#include "platform/scene/Component.h"

#include "platform/scene/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const Services& Component::services() const { return world().services(); }
const Clock& Component::time() const { return *world().services().clock; }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again does not notify the world. The flag changes before the
  // notification, so the world sees the new state.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

uint64_t Component::StartSequence(Sequence sequence) {
  return world().scheduler().Start(this, std::move(sequence));
}
// Stops by id alone, without passing the owner.
void Component::StopSequence(uint64_t id) { world().scheduler().Stop(id); }
void Component::StopAllSequences() { world().scheduler().StopAll(this); }

void Component::Invoke(const std::string& operation, double delay_seconds) {
  // An interval of 0 marks a single call rather than a repeating one.
  world().scheduler().Invoke(this, operation, delay_seconds, 0);
}
void Component::InvokeRepeating(const std::string& operation, double delay_seconds,
                                double every_seconds) {
  world().scheduler().Invoke(this, operation, delay_seconds, every_seconds);
}
void Component::CancelInvoke(const std::string& operation) {
  world().scheduler().CancelInvoke(this, operation);
}
void Component::CancelInvoke() { world().scheduler().CancelAllInvokes(this); }
bool Component::IsInvoking(const std::string& operation) const {
  return object_->world().scheduler().IsInvoking(this, operation);
}

GameObject* Component::Resolve(const ObjectRef& ref) const { return world().Resolve(ref); }

}  // namespace engine
