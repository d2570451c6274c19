/*
 * Nodes of a scene tree work out here what they inherit from their ancestors and report changes to
 * the world that owns them. A change of active state or parent first reads the effective state,
 * then edits the node, tells the world that the tree has changed, and hands the old state to the
 * world. Components come in through one private path that sets their owner and type before the
 * world hears of them.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, uint64_t id, std::string name)
    : world_(world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

// Asked for every component several times a frame: the answer is kept until the hierarchy
// changes anywhere.
bool GameObject::activeInHierarchy() const {
  const uint64_t version = world_.hierarchyVersion();
  if (active_version_ == version) return active_cached_;
  bool active = active_self_ && !template_ && !destroyed_;
  // Recursing through the parent fills the ancestors' caches too, so siblings asked next find the
  // answer one step up.
  if (active && parent_) active = parent_->activeInHierarchy();
  active_cached_ = active;
  active_version_ = version;
  return active;
}

bool GameObject::InTemplate() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o->template_) return true;
  }
  return false;
}

bool GameObject::RunsWhileAppPaused() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o->runs_while_app_paused_) return true;
  }
  return false;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  const bool was = activeInHierarchy();
  active_self_ = active;
  world_.TouchHierarchy();
  world_.OnActiveChanged(*this, was);
}

void GameObject::SetParent(GameObject* parent, bool keep_world_pose) {
  if (parent == parent_) return;
  // A cycle would leave the upward walks, such as InTemplate, without an end.
  for (const GameObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // a parent cannot move under its own descendant
  }
  // Read before parent_ changes, because the world pose is derived from the parent.
  const glm::vec3 position = transform_.position();
  const glm::quat rotation = transform_.rotation();
  const bool was = activeInHierarchy();
  auto& old_siblings = parent_ ? parent_->children_ : world_.roots_;
  std::erase(old_siblings, this);
  parent_ = parent;
  transform_.Touch();  // its world pose now hangs off another parent
  world_.TouchMembership();
  (parent_ ? parent_->children_ : world_.roots_).push_back(this);
  if (keep_world_pose) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
  if (was != activeInHierarchy()) world_.OnActiveChanged(*this, was);
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (GameObject* child : children_) {
    if (child->name_ == name && !child->destroyed_) return child;
  }
  return nullptr;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  return Attach(std::move(component));
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  // typeid on a reference gives the derived class, so the registry lookup does not see plain
  // Component.
  const Component& added = *component;
  if (!component->type_) component->type_ = Types().Find(typeid(added));
  Component& ref = *component;
  components_.push_back(std::move(component));
  world_.OnComponentAdded(ref);
  return ref;
}

}  // namespace engine
