/*
 * Checks that a level can be played and words the first fault as one line of text. SceneFault goes
 * from the general to the particular: the terrain, then the level's entries in the manager's
 * lists, then its goal. The helpers that look for faults give nullopt when content, and the first
 * message stops the rest. The scene's file name is put in front at the very end.
 */
#include "offroad/OffroadSceneCheck.h"

#include <fmt/format.h>

#include "core/Tags.h"
#include "driving/StopCollider.h"
#include "offroad/DropCollider.h"
#include "offroad/OffRoadManager.h"
#include "offroad/PickUpCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace offroad {
namespace {

// Falls back to a plain phrase when there is no scene manager or no entry for the active scene, so
// a message can still be built.
std::string SceneFile(const OffRoadManager& manager) {
  const engine::SceneManager* scenes = manager.services().scenes;
  const engine::SceneEntry* entry = scenes ? scenes->Find(scenes->activeSceneIndex()) : nullptr;
  return entry ? entry->file : std::string("the offroad scene");
}

std::optional<std::string> TerrainFault(const OffRoadManager& manager) {
  const auto terrains = manager.world().ComponentsOfType<engine::TerrainCollider>();
  if (terrains.empty()) {
    return std::string("no object with a TerrainCollider: the hills have no ground to drive on");
  }
  for (const engine::TerrainCollider* terrain : terrains) {
    if (auto problem = terrain->Problem()) {
      return fmt::format("object \"{}\", TerrainCollider {}", terrain->gameObject().name(),
                         *problem);
    }
  }
  return std::nullopt;
}

// The range test comes first because && stops there: with 15 entries, level 15 is refused before
// list[15] is read. An entry in range must also resolve to an object.
bool Listed(const OffRoadManager& manager, const std::vector<engine::ObjectRef>& list, int level) {
  return level >= 0 && level < static_cast<int>(list.size()) && manager.Resolve(list[level]);
}

// The level's goal: the trigger of a pick-up or drop-off, or a "pickup" zone.
std::optional<std::string> GoalFault(const OffRoadManager& manager, int level) {
  // Neither the index nor the root is checked here; SceneFault calls this only after Listed has
  // passed `Levels` for the same level.
  engine::GameObject* root = manager.Resolve(manager.Levels[level]);
  // Both paths through the body return, so the first PickUpCollider decides the result, and
  // drop-offs and zones are looked at only when there is none. The DropCollider loop works the
  // same way.
  for (const auto* pick : root->GetComponentsInChildren<PickUpCollider>(true)) {
    if (!pick->gameObject().child(0) || !manager.Resolve(pick->cutSceneCamera)) {
      return fmt::format(
          "object \"{}\", PickUpCollider: expected a park point (child 0) and "
          "field \"cutSceneCamera\"",
          pick->gameObject().name());
    }
    return std::nullopt;
  }
  for (const auto* drop : root->GetComponentsInChildren<DropCollider>(true)) {
    if (!drop->gameObject().child(0) || !manager.Resolve(drop->cutSceneCamera)) {
      return fmt::format(
          "object \"{}\", DropCollider: expected a park point (child 0) and "
          "field \"cutSceneCamera\"",
          drop->gameObject().name());
    }
    return std::nullopt;
  }
  // A zone counts by its tag; StopColliders with other tags are passed over.
  for (const auto* zone : root->GetComponentsInChildren<StopCollider>(true)) {
    if (zone->gameObject().CompareTag(tags::Pickup)) return std::nullopt;
  }
  return fmt::format("object \"{}\": expected a PickUpCollider, a DropCollider or a \"{}\" zone",
                     root->name(), tags::Pickup);
}

}  // namespace

std::optional<std::string> SceneFault(const OffRoadManager& manager, int level, bool free_mode) {
  std::optional<std::string> fault = TerrainFault(manager);
  // Free mode needs the ground but no level, so `level` is not looked at there.
  if (!fault && !free_mode) {
    if (!Listed(manager, manager.Levels, level)) {
      fault = fmt::format("OffRoadManager field \"Levels\": no level {}", level);
    } else if (!Listed(manager, manager.position, level)) {
      fault = fmt::format("OffRoadManager field \"position\": no start for level {}", level);
    } else if (!Listed(manager, manager.compPos, level)) {
      fault = fmt::format("OffRoadManager field \"compPos\": no entry for level {}", level);
    } else {
      fault = GoalFault(manager, level);
    }
  }
  if (!fault) return std::nullopt;
  return fmt::format("{}: {}", SceneFile(manager), *fault);
}

}  // namespace offroad
