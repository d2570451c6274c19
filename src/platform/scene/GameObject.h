#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ObjectRef.h"
#include "platform/scene/Transform.h"

namespace engine {

template <class T>
constexpr uint8_t FrameHooksOf();  // Component.h

class Component;
class World;

// A node of the scene tree. The world owns every object; parents list their children in order.
class GameObject {
 public:
  GameObject(World& world, uint64_t id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  uint64_t id() const { return id_; }
  ObjectRef ref() const { return ObjectRef{id_}; }
  World& world() const { return world_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  const std::string& layer() const { return layer_; }
  void set_layer(std::string layer) { layer_ = std::move(layer); }

  bool activeSelf() const { return active_self_; }
  // Active itself and every ancestor active; templates never are.
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  size_t childCount() const { return children_.size(); }
  // Moves the object under `parent` (nullptr: a root), keeping its world pose when asked.
  void SetParent(GameObject* parent, bool keep_world_pose = true);
  GameObject* FindChild(const std::string& name) const;
  // "Canvas/Panel/Button" from the root.
  std::string Path() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Adds a component; when the object is active the component wakes at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  Component& AddComponent(std::unique_ptr<Component> component);

  bool persistent() const { return persistent_; }
  bool is_template() const { return template_; }
  // True for a template root and everything under one.
  bool InTemplate() const;
  // True for an object the world keeps running while the app is paused, and everything under it.
  bool RunsWhileAppPaused() const;
  bool destroy_pending() const { return destroy_pending_; }
  // Its OnDestroy has run; until the end of the frame's destroys it may still be listed.
  bool destroyed() const { return destroyed_; }

 private:
  friend class World;
  Component& Attach(std::unique_ptr<Component> component);

  World& world_;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string layer_ = "Default";
  bool active_self_ = true;
  bool persistent_ = false;
  bool template_ = false;
  bool runs_while_app_paused_ = false;
  bool destroy_pending_ = false;
  bool destroyed_ = false;
  // activeInHierarchy as of the world's hierarchy version `active_version_` (0: never worked out).
  mutable bool active_cached_ = false;
  mutable uint64_t active_version_ = 0;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const GameObject* child : children_) {
    if (child->destroyed_) continue;
    if (T* found = child->GetComponentInChildren<T>(include_inactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> found;
  if (!include_inactive && !activeInHierarchy()) return found;
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
  }
  for (const GameObject* child : children_) {
    if (child->destroyed_) continue;
    auto below = child->GetComponentsInChildren<T>(include_inactive);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->SetFrameHooks(FrameHooksOf<T>());
  return static_cast<T&>(Attach(std::move(component)));
}

}  // namespace engine
