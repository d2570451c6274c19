#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/scene/ObjectRef.h"
#include "platform/scene/Services.h"
#include "platform/time/Sequence.h"

namespace engine {

// The per-frame hooks a component class overrides; the world calls only those, so the many
// components that are data alone (meshes, colliders, rects) cost nothing per frame.
enum FrameHook : uint8_t {
  kFixedUpdateHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kAllFrameHooks = 7,
};
inline constexpr size_t kFrameHookCount = 3;
// 0, 1, 2 for the three hooks, in the order of their bits.
constexpr size_t HookIndex(FrameHook hook) {
  return hook == kFixedUpdateHook ? 0 : hook == kUpdateHook ? 1 : 2;
}

class Clock;
class GameObject;
class Transform;
class World;
struct TypeInfo;

// Something attached to a scene object: data, a behaviour, or both. The world calls the hooks in
// this order:
//   Awake        once, when the object is first active in the hierarchy (at once for objects
//                created active, on first show for objects created hidden);
//   OnEnable     after Awake, and each time the component becomes active and enabled;
//   Start        once, before the first Update: for a loaded scene after every object of it was
//                created and woken, for later objects at the start of the next frame;
//   FixedUpdate  every physics step (0.02 game seconds), then the physics contacts;
//   Update       every frame, then the sequences and delayed calls, then LateUpdate;
//   OnDisable    when hidden, disabled or destroyed while enabled;
//   OnDestroy    at the end of the frame the object was destroyed in, or when its scene unloads.
// Hidden objects and disabled components get no frame, step or contact calls.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerStay(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  virtual void OnCollisionEnter(GameObject& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  GameObject& gameObject() const { return *object_; }
  // Set by whoever creates the component with its class known (AddComponent, the type
  // registry); a component made any other way gets every hook.
  void SetFrameHooks(uint8_t hooks) { frame_hooks_ = hooks; }
  uint8_t frameHooks() const { return frame_hooks_; }
  Transform& transform() const;
  World& world() const;
  const Services& services() const;
  const Clock& time() const;
  const TypeInfo* type() const { return type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Sequences of a component stop when its object is hidden (a hidden object's sequence never
  // resumes, even when shown again) and when it is destroyed; disabling the component alone
  // leaves them running. Delayed calls keep running while hidden and stop on destroy.
  uint64_t StartSequence(Sequence sequence);
  void StopSequence(uint64_t id);
  void StopAllSequences();
  void Invoke(const std::string& operation, double delay_seconds);
  void InvokeRepeating(const std::string& operation, double delay_seconds, double every_seconds);
  void CancelInvoke(const std::string& operation);
  void CancelInvoke();
  bool IsInvoking(const std::string& operation) const;

  // The object a reference names, or nullptr when it is empty or gone.
  GameObject* Resolve(const ObjectRef& ref) const;
  template <class T>
  T* Resolve(const Ref<T>& ref) const;

 private:
  friend class World;
  friend class GameObject;
  friend class Scheduler;
  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_notified_ = false;  // OnEnable ran without a matching OnDisable yet
  uint8_t frame_hooks_ = kAllFrameHooks;
  // Where the world lists this component, so a destroy clears its entries without a search.
  size_t world_slot_ = 0;
  std::array<size_t, kFrameHookCount> hook_slots_{};  // meaningful only for its class's hooks
  bool scheduled_ = false;  // it once ran a sequence or a delayed call: the scheduler looks it up
};

// Which hooks T overrides: naming a hook T does not declare names Component's own.
template <class T>
constexpr uint8_t FrameHooksOf() {
  uint8_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
    hooks |= kFixedUpdateHook;
  }
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kUpdateHook;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
    hooks |= kLateUpdateHook;
  }
  return hooks;
}

}  // namespace engine

#include "platform/scene/GameObject.h"

namespace engine {

template <class T>
T* Component::Resolve(const Ref<T>& ref) const {
  GameObject* object = Resolve(static_cast<const ObjectRef&>(ref));
  return object ? object->template GetComponent<T>() : nullptr;
}

}  // namespace engine
