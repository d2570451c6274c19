#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Services.h"
#include "platform/time/Scheduler.h"

namespace engine {

class Component;
class GameObject;

// Every scene object of the running game and the lifecycle that drives them. Changes to the tree
// never happen while it is walked: destroys take effect at the end of the frame.
class World {
 public:
  explicit World(Services services);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const Services& services() const { return services_; }
  Services& mutable_services() { return services_; }
  Scheduler& scheduler() { return scheduler_; }

  // A new, active root object with no components.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A deep copy of `original` with its components' registered fields and its children; references
  // that point inside the copied subtree are redirected to the copy. The copy is active unless
  // the original is hidden (a template's own active flag counts, not its template status).
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Marks the object and its subtree for destruction at the end of this frame.
  void Destroy(GameObject& object);
  // Marks the object to survive scene loads (moved to the root if it has a parent).
  void DontDestroyOnLoad(GameObject& object);

  GameObject* Resolve(const ObjectRef& ref) const;
  GameObject* Resolve(uint64_t id) const;
  // Active objects only unless asked; templates are never found.
  GameObject* FindByName(const std::string& name, bool include_inactive = false) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  // "A/B/C" from a root; finds hidden objects too.
  GameObject* FindByPath(const std::string& path) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Every component in creation order, hidden ones included.
  template <class T>
  std::vector<T*> ComponentsOfType() const;
  std::vector<Component*> AllComponents() const;

  // One frame: starts, physics steps, Update, sequences, LateUpdate, then the end of frame.
  void Frame(double unscaled_dt, double real_dt);
  // The steps of a frame, for the main loop and tests that need them apart.
  void RunStarts();
  void EndOfFrame();
  // Runs between the physics step's FixedUpdate and its sequences (the physics world hooks in).
  void SetPhysicsStep(std::function<void()> step) { physics_step_ = std::move(step); }
  // Runs at the end of every frame, after destroys (the scene manager applies a pending load).
  void SetEndOfFrameHook(std::function<void()> hook) { end_of_frame_hook_ = std::move(hook); }

  // Destroys every object that does not survive scene loads, at once (used between scenes).
  void UnloadSceneObjects();
  // While a build scope is open, new objects and components get no lifecycle calls; scene
  // loading builds the whole tree first and then wakes it with WakeScene.
  class BuildScope {
   public:
    explicit BuildScope(World& world) : world_(world) { ++world_.building_; }
    ~BuildScope() { --world_.building_; }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };
  // Wakes freshly built roots (Awake and OnEnable in tree order), then starts them.
  void WakeScene(const std::vector<GameObject*>& roots);
  // Builds a template root: kept in the world to clone from, never active, never found.
  void MarkTemplate(GameObject& object) {
    object.template_ = true;
    TouchMembership();
  }
  // Any show, hide, move between parents or template mark: every object's cached
  // activeInHierarchy is out of date.
  void TouchHierarchy() { ++hierarchy_version_; }
  uint64_t hierarchyVersion() const { return hierarchy_version_; }
  // Any object made, destroyed, moved between parents or marked a template, but not a show or
  // hide: which objects there are, and which are in a template, may have changed too.
  void TouchMembership() {
    TouchHierarchy();
    ++membership_version_;
  }
  uint64_t membershipVersion() const { return membership_version_; }

  // The app goes to the background (a phone's home button, a full-screen ad over the game) or
  // comes back. While it is away the game holds as a phone holds it: no game time, physics,
  // frame hooks, sequences or sound; only the objects kept running while the app is paused (the
  // ad's own screen) go on. Behaviours hear of both moves at once; the hold itself begins and
  // ends between frames, as a phone's does, so a frame under way is played out, and an app sent
  // away and back between two frames loses none.
  // The background and a full-screen ad hold the app each on its own: the page hidden and shown
  // again while an ad is up leaves the game held until the ad closes, and the other way round.
  enum class AppHold : unsigned { Background = 1, FullScreenAd = 2 };
  void SetApplicationPaused(bool paused, AppHold why = AppHold::Background);
  bool applicationPaused() const { return app_paused_; }
  // Keeps the object and everything under it running while the app is paused.
  void KeepRunningWhileAppPaused(GameObject& object);
  void NotifyApplicationPause(bool paused);

  // Lifecycle entry points used by GameObject and Component.
  void OnActiveChanged(GameObject& object, bool was_active_in_hierarchy);
  void OnComponentEnabledChanged(Component& component);
  void OnComponentAdded(Component& component);

 private:
  friend class GameObject;  // keeps the root list as it moves between parents
  void Wake(GameObject& object);
  void Sleep(GameObject& object, bool destroying);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  // Destroys the object and its subtree; its siblings' list is cleaned by FinishDestroys.
  void DestroyNow(GameObject& object);
  void DestroyTree(GameObject& object);
  // Ends a batch of destroys: one pass over each list that held a destroyed entry.
  void FinishDestroys();
  void CompactComponents();
  void DestroyPending();
  void ForEachActive(const std::function<void(Component&)>& call);
  // Marks a runaway round of starts as started without calling them, and says where.
  void RefuseStarts(const std::vector<Component*>& batch, int rounds);
  // Only the components whose class has `hook`, in creation order.
  template <class Call>
  void ForEachWithHook(FrameHook hook, Call call);
  GameObject& CloneTree(const GameObject& original, GameObject* parent,
                        std::unordered_map<uint64_t, uint64_t>& id_map,
                        std::vector<std::pair<Component*, const Component*>>& copies);

  Services services_;
  Scheduler scheduler_;
  std::unordered_map<uint64_t, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // creation order; null once destroyed
  // For each frame hook (HookIndex), the components whose class has it, the same way: a frame
  // visits only those, not the hundreds with some other hook.
  std::array<std::vector<Component*>, kFrameHookCount> hooked_;
  std::vector<Component*> start_queue_;
  std::vector<uint64_t> destroy_queue_;  // ids: a batch may free later entries
  // What a batch of destroys leaves for FinishDestroys.
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // children before their parents
  std::unordered_set<GameObject*> dirty_parents_;       // lists holding a destroyed child
  bool roots_dirty_ = false;
  std::unordered_set<const Component*> unstarted_dead_;  // may still be in start_queue_
  std::function<void()> physics_step_;
  std::function<void()> end_of_frame_hook_;
  uint64_t next_id_ = 1;
  uint64_t hierarchy_version_ = 1;
  uint64_t membership_version_ = 1;
  // The last answer of ComponentsOfType for each type, kept while the membership version and the
  // number of component slots stand: every change that can alter the answer (an object made,
  // destroyed, moved or marked a template; a component added) moves one of them, and a show or
  // hide, which does not, moves neither. A scan visits every component of a city, and navigation
  // asks again whenever an obstacle moves.
  struct TypeScan {
    uint64_t version = 0;
    size_t count = 0;
    std::vector<void*> found;
  };
  mutable std::unordered_map<std::type_index, TypeScan> type_scans_;
  int building_ = 0;
  bool app_paused_ = false;  // while any hold is on
  unsigned app_holds_ = 0;   // AppHold bits
  bool held_ = false;        // the frame under way holds the game
};

template <class Call>
void World::ForEachWithHook(FrameHook hook, Call call) {
  std::vector<Component*>& list = hooked_[HookIndex(hook)];
  const size_t count = list.size();  // components added meanwhile wait a frame
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    if (component && component->started_ && component->isActiveAndEnabled() &&
        (!held_ || component->gameObject().RunsWhileAppPaused())) {
      call(*component);
    }
  }
}

template <class T>
std::vector<T*> World::ComponentsOfType() const {
  TypeScan& scan = type_scans_[std::type_index(typeid(T))];
  if (scan.version != membership_version_ || scan.count != components_.size()) {
    scan.found.clear();
    for (Component* component : components_) {
      // The type first: a city holds thousands of components and few of any one type, and the
      // template test walks up the parents.
      T* typed = dynamic_cast<T*>(component);
      if (typed && !component->gameObject().InTemplate()) scan.found.push_back(typed);
    }
    scan.version = membership_version_;
    scan.count = components_.size();
  }
  std::vector<T*> found;
  found.reserve(scan.found.size());
  for (void* typed : scan.found) found.push_back(static_cast<T*>(typed));
  return found;
}

}  // namespace engine
