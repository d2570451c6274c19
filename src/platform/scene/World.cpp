/*
 * Owns the scene's objects by id and takes their components through Awake, OnEnable, Start, the
 * frame hooks, OnDisable and OnDestroy. A new component gets a slot in components_ and in one list
 * per hook it has, and joins a start queue when enabled, so Frame can walk flat lists instead of
 * the tree. Destroy only queues an id; DestroyPending later runs the callbacks, leaves null slots
 * and parks the objects in graveyard_, and FinishDestroys cleans the lists before freeing them.
 * Instantiate builds under a BuildScope, so no hook sees a half-built tree, and then calls Wake.
 */
#include "platform/scene/World.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"

namespace engine {

World::World(Services services) : services_(services) {}

World::~World() {
  // Tear down like a scene unload so that behaviours clear the statics they published.
  std::vector<GameObject*> roots = roots_;
  // Walks a copy because an OnDestroy may create a root, and growing roots_ would invalidate the
  // loop.
  for (GameObject* root : roots) DestroyNow(*root);
  FinishDestroys();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  // Ids count up from 1 and are not handed out again, so a stale id resolves to null and not to a
  // newer object, and 0 stays free to mean no object.
  const uint64_t id = next_id_++;
  auto object = std::make_unique<GameObject>(*this, id, std::move(name));
  GameObject& ref = *object;
  objects_.emplace(id, std::move(object));
  ref.parent_ = parent;
  TouchMembership();
  (parent ? parent->children_ : roots_).push_back(&ref);
  return ref;
}

void World::OnComponentAdded(Component& component) {
  // The slot is remembered so that DestroyTree can clear the entry directly instead of searching
  // the list.
  component.world_slot_ = components_.size();
  components_.push_back(&component);
  for (size_t h = 0; h < kFrameHookCount; ++h) {
    // Bit h selects list h: a component with frame_hooks_ 5 (bits 0 and 2) joins hooked_[0] and
    // hooked_[2].
    if ((component.frame_hooks_ & (1u << h)) == 0) continue;
    component.hook_slots_[h] = hooked_[h].size();
    hooked_[h].push_back(&component);
  }
  // Under a build scope or a hidden parent nothing is called yet; Wake catches up later, using
  // awoken_ to tell who still needs Awake.
  if (building_ > 0 || !component.gameObject().activeInHierarchy()) return;
  component.awoken_ = true;
  component.Awake();
  // Checked anew, as Awake may have disabled the component or hidden its object.
  if (component.enabled_ && component.gameObject().activeInHierarchy()) EnableComponent(component);
}

// enable_notified_ pairs the calls: each OnEnable is followed by at most one OnDisable before the
// next OnEnable, however often Wake, Sleep or the enabled flag ask.
void World::EnableComponent(Component& component) {
  if (component.enable_notified_) return;
  component.enable_notified_ = true;
  component.OnEnable();
  // A component switched off and on again before its Start is queued twice; RunStarts skips the
  // second entry because started_ is set by then.
  if (!component.started_) start_queue_.push_back(&component);
}

void World::DisableComponent(Component& component) {
  if (!component.enable_notified_) return;
  component.enable_notified_ = false;
  component.OnDisable();
}

// Parents wake before their children. An inactive object ends the descent, so hidden subtrees keep
// their Awake for the day they are shown.
void World::Wake(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  // Snapshots: a hook may add components or children, which wake on their own.
  std::vector<Component*> components;
  for (const auto& c : object.components_) components.push_back(c.get());
  for (Component* component : components) {
    if (!component->awoken_) {
      component->awoken_ = true;
      component->Awake();
    }
    if (component->enabled_ && object.activeInHierarchy()) EnableComponent(*component);
  }
  std::vector<GameObject*> children = object.children_;
  for (GameObject* child : children) {
    if (!child->destroyed_) Wake(*child);
  }
}

// Hiding stops sequences but leaves invokes running; only destroying cancels both.
void World::Sleep(GameObject& object, bool destroying) {
  for (const auto& component : object.components_) {
    DisableComponent(*component);
    scheduler_.StopAll(component.get());
    if (destroying) scheduler_.CancelAllInvokes(component.get());
  }
  for (GameObject* child : object.children_) {
    // A child with its own flag off is asleep already, so hiding skips it. Destroying still visits
    // it, for the invokes that hiding left behind.
    if (!child->destroyed_ && (child->active_self_ || destroying)) Sleep(*child, destroying);
  }
}

void World::OnActiveChanged(GameObject& object, bool was_active_in_hierarchy) {
  // The caller changes the flag first and passes in the old answer. Showing an object under a
  // hidden parent gives false before and after, so nothing runs.
  const bool now = object.activeInHierarchy();
  if (now == was_active_in_hierarchy || building_ > 0) return;
  if (now) {
    Wake(object);
  } else {
    Sleep(object, false);
  }
}

void World::OnComponentEnabledChanged(Component& component) {
  // A hidden or unwoken component needs no call now: Wake reads enabled_ when its turn comes.
  if (!component.gameObject().activeInHierarchy() || !component.awoken_) return;
  if (component.enabled_) {
    EnableComponent(component);
  } else {
    DisableComponent(component);
  }
}

void World::WakeScene(const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) Wake(*root);
  // Runs after every root is awake, so a Start can rely on the Awake of active objects in the
  // other roots.
  RunStarts();
}

void World::RunStarts() {
  // Starts may create objects whose Start then runs in the same pass. A behaviour that copies an
  // object holding itself (a template reference pointing at its own object, say) would do so for
  // ever: after this many rounds the rest are refused, with the path of one of them.
  constexpr int kMaxStartRounds = 100;
  for (int round = 0; !start_queue_.empty(); ++round) {
    std::vector<Component*> batch;
    // Swapped out because a Start may enable more components, which would grow the queue under the
    // loop; they form the next round.
    batch.swap(start_queue_);
    // Rounds 0 to 99 call Start and round 100 is refused. No Start runs in that round, so the
    // queue stays empty and the loop ends.
    if (round == kMaxStartRounds) {
      RefuseStarts(batch, kMaxStartRounds);
      continue;
    }
    for (Component* component : batch) {
      // An entry hidden or disabled since it was queued is dropped here; EnableComponent queues it
      // again when it comes back.
      if (!component || component->started_ || !component->isActiveAndEnabled()) continue;
      component->started_ = true;
      component->Start();
    }
  }
}

void World::RefuseStarts(const std::vector<Component*>& batch, int rounds) {
  const Component* named = nullptr;
  for (Component* component : batch) {
    if (!component || component->started_) continue;
    component->started_ = true;  // never started: its Start would copy again
    if (!named) named = component;
  }
  if (!named) return;
  log::Error(fmt::format(
      "{} on \"{}\": starts created objects whose starts created more for {} rounds (an object "
      "that copies itself?); the {} newest are never started",
      named->type() ? named->type()->name : "a component", named->gameObject().Path(), rounds,
      batch.size()));
}

// Walks by index up to the count at entry, since a call may add components and reallocate the
// list. Unlike ForEachWithHook it ignores held_, so that pause notices reach behaviours the pause
// is holding.
void World::ForEachActive(const std::function<void(Component&)>& call) {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component && component->started_ && component->isActiveAndEnabled()) call(*component);
  }
}

void World::Frame(double unscaled_dt, double real_dt) {
  Clock& clock = *services_.clock;
  // The clock, the scheduler and ForEachWithHook switch over together here; a pause set later in
  // the frame waits for the next call.
  if (held_ != app_paused_) {
    held_ = app_paused_;
    clock.SetApplicationPaused(held_);
    scheduler_.SetApplicationPaused(held_);
  }
  const int steps = clock.BeginFrame(unscaled_dt, real_dt);
  // Published before RunStarts, so that the scheduler has this frame's times before a Start can
  // hand it work.
  scheduler_.Publish(clock.time(), clock.realtimeSinceStartup(), clock.foregroundRealtime(),
                     clock.frameCount());
  // The hooks below skip components that have not started. One created in Update therefore gets
  // its Start, and its first Update, in the next frame.
  RunStarts();
  // The clock may ask for no step or several: with 2, FixedUpdate, physics and the step's
  // sequences run twice in turn before the single Update.
  for (int step = 0; step < steps; ++step) {
    ForEachWithHook(kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
    if (physics_step_) physics_step_();
    clock.CompleteFixedStep();
    scheduler_.RunPhysicsStep();
  }
  ForEachWithHook(kUpdateHook, [](Component& c) { c.Update(); });
  scheduler_.RunFrame();
  ForEachWithHook(kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
  EndOfFrame();
}

void World::EndOfFrame() {
  // Destroys come first, so the hook finds the tree without the objects destroyed this frame.
  DestroyPending();
  if (end_of_frame_hook_) end_of_frame_hook_();
}

void World::Destroy(GameObject& object) {
  // Keeps a second call from queuing the id twice. Only this object is flagged; its children are
  // hidden from the searches because those stop at a pending node. Resolve still returns it until
  // the end of the frame.
  if (object.destroy_pending_) return;
  object.destroy_pending_ = true;
  destroy_queue_.push_back(object.id_);
}

void World::DestroyPending() {
  if (destroy_queue_.empty()) return;
  // An OnDestroy may call Destroy again, so batches are taken until none is left, and the lists
  // are then cleaned once for all of them.
  while (!destroy_queue_.empty()) {
    std::vector<uint64_t> batch;
    batch.swap(destroy_queue_);
    for (uint64_t id : batch) {
      // A parent destroyed earlier in the batch took its children with it.
      if (GameObject* object = Resolve(id)) DestroyNow(*object);
    }
  }
  FinishDestroys();
}

// Must be followed by FinishDestroys once the batch is done: until then the dead object is still
// listed by its parent or in roots_.
void World::DestroyNow(GameObject& object) {
  GameObject* parent = object.parent_;
  DestroyTree(object);
  // The siblings' list drops its dead entries once for the whole batch, in FinishDestroys: one
  // erase per destroyed object would make a bulk destroy quadratic.
  if (parent) {
    dirty_parents_.insert(parent);
  } else {
    roots_dirty_ = true;
  }
}

void World::DestroyTree(GameObject& object) {
  // Puts the whole active subtree to sleep first, so its OnDisable calls run before the first
  // OnDestroy. After that children go before their parent's own components.
  if (object.activeInHierarchy()) Sleep(object, true);
  std::vector<GameObject*> children = object.children_;
  for (GameObject* child : children) {
    if (!child->destroyed_) DestroyTree(*child);
  }
  // A child's OnDestroy may have added a living child; only the dead ones leave.
  std::erase_if(object.children_, [](const GameObject* child) { return child->destroyed_; });
  for (const auto& component : object.components_) {
    Component* c = component.get();
    // Again after the subtree's OnDestroy calls: one of them may have started something here.
    scheduler_.StopAll(c);
    scheduler_.CancelAllInvokes(c);
    // A component that was never shown has had no Awake, and so gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    // Nulled, not erased: erasing would shift the later entries and make the slots stored in other
    // components wrong for the rest of the batch.
    components_[c->world_slot_] = nullptr;
    for (size_t h = 0; h < kFrameHookCount; ++h) {
      if (c->frame_hooks_ & (1u << h)) hooked_[h][c->hook_slots_[h]] = nullptr;
    }
    if (!c->started_) unstarted_dead_.insert(c);
  }
  object.destroyed_ = true;
  // Set for children taken along with their parent too, so a late Destroy on a dead object queues
  // nothing.
  object.destroy_pending_ = true;
  TouchMembership();
  // Freed in FinishDestroys: until then no address is reused, so the lists can be cleaned by
  // pointer, and a dead object still listed somewhere is a flagged one, never a dangling one.
  auto owned = objects_.extract(object.id_);
  graveyard_.push_back(std::move(owned.mapped()));
}

void World::FinishDestroys() {
  const auto dead = [](const GameObject* o) { return o->destroyed_; };
  if (roots_dirty_) std::erase_if(roots_, dead);
  // A parent in this set may itself have died later in the batch. Its memory is still held by
  // graveyard_, which is why this comes before the objects are freed.
  for (GameObject* parent : dirty_parents_) std::erase_if(parent->children_, dead);
  roots_dirty_ = false;
  dirty_parents_.clear();
  if (!unstarted_dead_.empty()) {
    // These components are about to be freed, and a pointer left in the queue would be read by the
    // next RunStarts.
    std::erase_if(start_queue_, [this](Component* c) { return unstarted_dead_.contains(c); });
    unstarted_dead_.clear();
  }
  CompactComponents();
  // Children went in before their parents: free them in that order.
  for (auto& object : graveyard_) object.reset();
  graveyard_.clear();
}

// Closes the gaps and renumbers: in A, null, B the slot of B goes from 2 to 1. The order of the
// survivors is kept, which keeps the lists in creation order.
void World::CompactComponents() {
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->world_slot_ = i;
  for (size_t h = 0; h < kFrameHookCount; ++h) {
    std::erase(hooked_[h], nullptr);
    for (size_t i = 0; i < hooked_[h].size(); ++i) hooked_[h][i]->hook_slots_[h] = i;
  }
}

void World::UnloadSceneObjects() {
  std::vector<GameObject*> roots = roots_;
  for (GameObject* root : roots) {
    if (!root->persistent_) DestroyNow(*root);
  }
  FinishDestroys();
}

void World::DontDestroyOnLoad(GameObject& object) {
  // UnloadSceneObjects looks at persistent_ on roots only, so a marked child would still go down
  // with its parent.
  if (object.parent_) object.SetParent(nullptr);
  object.persistent_ = true;
}

GameObject* World::Resolve(const ObjectRef& ref) const { return Resolve(ref.id); }

// Returns null for a destroyed object even before its memory is freed, as DestroyTree takes it out
// of the map.
GameObject* World::Resolve(uint64_t id) const {
  if (id == 0) return nullptr;
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

namespace {

// Depth first, a parent before its children, first match wins. A skipped node hides its whole
// subtree, so testing each node's own active flag on the way down is enough.
GameObject* FindInTree(const std::vector<GameObject*>& nodes,
                       const std::function<bool(const GameObject&)>& match, bool include_inactive) {
  for (GameObject* node : nodes) {
    if (node->is_template() || node->destroy_pending()) continue;
    if (!include_inactive && !node->activeSelf()) continue;
    if (match(*node)) return node;
    if (GameObject* found = FindInTree(node->children(), match, include_inactive)) return found;
  }
  return nullptr;
}

void CollectInTree(const std::vector<GameObject*>& nodes,
                   const std::function<bool(const GameObject&)>& match,
                   std::vector<GameObject*>& found) {
  for (GameObject* node : nodes) {
    if (node->is_template() || node->destroy_pending() || !node->activeSelf()) continue;
    if (match(*node)) found.push_back(node);
    CollectInTree(node->children(), match, found);
  }
}

}  // namespace

GameObject* World::FindByName(const std::string& name, bool include_inactive) const {
  return FindInTree(
      roots_, [&](const GameObject& o) { return o.name() == name; }, include_inactive);
}

GameObject* World::FindWithTag(const std::string& tag) const {
  return FindInTree(
      roots_, [&](const GameObject& o) { return o.tag() == tag; }, false);
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> found;
  CollectInTree(
      roots_, [&](const GameObject& o) { return o.tag() == tag; }, found);
  return found;
}

GameObject* World::FindByPath(const std::string& path) const {
  const GameObject* level = nullptr;
  size_t begin = 0;
  while (begin <= path.size()) {
    // For "A/B" the first pass takes "A" (begin 0, end 1), the second "B" (begin 2, end 3), and
    // begin 4 ends the loop. Without a further slash find gives npos, which min cuts to the path's
    // length.
    const size_t end = std::min(path.find('/', begin), path.size());
    const std::string name = path.substr(begin, end - begin);
    const std::vector<GameObject*>& candidates = level ? level->children() : roots_;
    const GameObject* next = nullptr;
    // Takes the first candidate of that name and does not go back: of two roots named "A", only
    // the first one's children are searched.
    for (const GameObject* candidate : candidates) {
      if (candidate->name() == name && !candidate->destroy_pending()) {
        next = candidate;
        break;
      }
    }
    if (!next) return nullptr;
    level = next;
    begin = end + 1;
  }
  return const_cast<GameObject*>(level);
}

std::vector<Component*> World::AllComponents() const {
  std::vector<Component*> all;
  for (Component* c : components_) {
    if (c) all.push_back(c);
  }
  return all;
}

void World::SetApplicationPaused(bool paused, AppHold why) {
  const auto bit = static_cast<unsigned>(why);
  // With both holds on the bits are 3; clearing Background (1) leaves 2, so the app stays paused
  // and the early return below is taken.
  app_holds_ = paused ? (app_holds_ | bit) : (app_holds_ & ~bit);
  paused = app_holds_ != 0;
  if (paused == app_paused_) return;  // a window restored from maximised, say
  app_paused_ = paused;
  if (Audio* audio = services_.audio) paused ? audio->PauseAll() : audio->ResumeAll();
  NotifyApplicationPause(paused);
}

void World::KeepRunningWhileAppPaused(GameObject& object) { object.runs_while_app_paused_ = true; }

void World::NotifyApplicationPause(bool paused) {
  ForEachActive([paused](Component& c) { c.OnApplicationPause(paused); });
}

namespace {

// If objects 7 and 8 were copied as 20 and 21, a reference to 8 becomes 21, while one to 3,
// outside the copied tree, stays 3.
ObjectRef Remap(ObjectRef ref, const std::unordered_map<uint64_t, uint64_t>& id_map) {
  auto it = id_map.find(ref.id);
  return it == id_map.end() ? ref : ObjectRef{it->second};
}

FieldValue RemapValue(FieldValue value, const std::unordered_map<uint64_t, uint64_t>& id_map) {
  if (auto* ref = std::get_if<ObjectRef>(&value)) *ref = Remap(*ref, id_map);
  if (auto* binding = std::get_if<OperationBinding>(&value)) {
    binding->target = Remap(binding->target, id_map);
  }
  if (auto* list = std::get_if<std::vector<ObjectRef>>(&value)) {
    for (ObjectRef& ref : *list) ref = Remap(ref, id_map);
  }
  return value;
}

}  // namespace

// Copies the tree's shape, flags, transforms and bare components. Field values are left to
// Instantiate: a field may refer to an object further on in the tree, whose new id is not in
// id_map yet.
GameObject& World::CloneTree(const GameObject& original, GameObject* parent,
                             std::unordered_map<uint64_t, uint64_t>& id_map,
                             std::vector<std::pair<Component*, const Component*>>& copies) {
  GameObject& copy = CreateObject(original.name(), parent);
  id_map[original.id()] = copy.id();
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.active_self_ = original.active_self_;
  TouchHierarchy();  // made above, so only its active flag is new here
  copy.transform_.SetLocalPosition(original.transform_.localPosition());
  copy.transform_.SetLocalRotation(original.transform_.localRotation());
  copy.transform_.SetLocalScale(original.transform_.localScale());
  for (const auto& component : original.components_) {
    if (!component->type_) {
      log::Warn(fmt::format("Instantiate: a component of \"{}\" has no registered type; not copied",
                            original.Path()));
      continue;
    }
    std::unique_ptr<Component> made = Types().Create(*component->type_);
    made->type_ = component->type_;
    made->enabled_ = component->enabled_;
    // The raw pointer is taken before Attach receives ownership; the pair tells Instantiate where
    // to copy fields from and to.
    copies.emplace_back(made.get(), component.get());
    copy.Attach(std::move(made));
  }
  for (const GameObject* child : original.children_) CloneTree(*child, &copy, id_map, copies);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
  std::unordered_map<uint64_t, uint64_t> id_map;
  std::vector<std::pair<Component*, const Component*>> copies;
  GameObject* root = nullptr;
  {
    BuildScope scope(*this);
    root = &CloneTree(original, parent, id_map, copies);
    // Runs with the whole tree built and id_map complete, but before any Awake, so a behaviour
    // wakes with its fields already set.
    for (auto [made, source] : copies) {
      for (const FieldInfo& field : source->type_->fields) {
        if (field.authored) field.set(*made, RemapValue(field.get(*source), id_map));
      }
    }
  }
  // Called after the scope has closed, so that objects an Awake creates get their own lifecycle
  // calls. Start is not called here; it waits in the queue for RunStarts.
  Wake(*root);
  return *root;
}

}  // namespace engine
