/*
 * Checks a level scene as plain data, before any of its objects is created, and reports the first
 * fault as text. CheckLevelScene() loads the file and hands the result to CheckLevelContract(),
 * which tells a pick-up level from a drop level by its controller and then checks names, passenger
 * group, exit, lists and buses in that order. The order matters: later checks use the index of a
 * named object without testing it again. The helpers work on the flat object array, where each
 * object holds the index of its parent.
 */
#include "minigames/overload/LevelContract.h"

#include <fmt/format.h>

#include <type_traits>
#include <variant>
#include <vector>

#include "core/GameMode.h"
#include "core/Tags.h"
#include "platform/scene/SceneDef.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"

namespace overload {
namespace {

// Matches Gamemanager, which decides the level in LeaveLast() when buscount is 3.
constexpr int kBuses = 3;
// Seats, door trigger, boarding point, (the body), first and second door.
constexpr int kBusChildrenUsed[] = {0, 1, 2, 4, 5};

// Climbs the parent links, so an object counts as inside a template when it or an ancestor is
// marked as one. A negative index ends the climb, and gives false at once when passed in.
bool InTemplate(const engine::SceneDef& scene, int index) {
  while (index >= 0) {
    const engine::ObjectDef& object = scene.objects[static_cast<size_t>(index)];
    if (object.is_template) return true;
    index = object.parent;
  }
  return false;
}

// Gives the first match in array order, or -1. Names are compared exactly, and objects inside
// templates do not count as present in the level.
int FindObject(const engine::SceneDef& scene, const std::string& name) {
  for (size_t k = 0; k < scene.objects.size(); ++k) {
    if (scene.objects[k].name == name && !InTemplate(scene, static_cast<int>(k))) {
      return static_cast<int>(k);
    }
  }
  return -1;
}

// Direct children only, in array order. CheckBuses() takes a position in this result as the child
// number that PartsOf() later asks the bus for.
std::vector<int> ChildrenOf(const engine::SceneDef& scene, int parent) {
  std::vector<int> children;
  for (size_t k = 0; k < scene.objects.size(); ++k) {
    if (scene.objects[k].parent == parent) children.push_back(static_cast<int>(k));
  }
  return children;
}

bool HasComponent(const engine::SceneDef& scene, const std::string& type) {
  for (const engine::ObjectDef& object : scene.objects) {
    for (const engine::ComponentDef& component : object.components) {
      if (component.type && component.type->name == type) return true;
    }
  }
  return false;
}

// More than three buses are accepted, and each one is checked. Children are counted by position,
// so although child 3 is not asked for, a bus needs at least six: one with five passes 0, 1, 2 and
// 4 and is refused at 5.
std::optional<std::string> CheckBuses(const engine::SceneDef& scene, int buses) {
  const std::vector<int> list = ChildrenOf(scene, buses);
  if (static_cast<int>(list.size()) < kBuses) {
    return fmt::format("\"buses\" has {} bus(es), needs {}", list.size(), kBuses);
  }
  for (size_t b = 0; b < list.size(); ++b) {
    const std::vector<int> parts = ChildrenOf(scene, list[b]);
    for (int child : kBusChildrenUsed) {
      if (child >= static_cast<int>(parts.size())) {
        return fmt::format(
            "bus {} \"{}\" has no child {} (needs children 0, 1, 2, 4 and 5: seats, door "
            "trigger, boarding point, first and second door)",
            b + 1, scene.objects[static_cast<size_t>(list[b])].name, child);
      }
    }
  }
  return std::nullopt;
}

// The entries of a list field as authored; 0 when the field is not given (the lists default
// to empty) or is no list.
size_t ListSize(const engine::ComponentDef& component, const std::string& field) {
  const auto found = component.values.find(field);
  if (found == component.values.end()) return 0;
  return std::visit(
      [](const auto& value) -> size_t {
        // Strings have size() too and must be kept out, or a four-letter text would pass for four
        // rating effects. The test is made at compile time because size() would not compile for
        // alternatives such as plain numbers.
        if constexpr (requires { value.size(); } &&
                      !std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
          return value.size();
        } else {
          return 0;
        }
      },
      found->second);
}

// One row of the table below. The type and field are matched as text against the scene, so
// renaming either in its class means changing the row; `what` completes the message after
// "expected".
struct ListNeed {
  const char* type;
  const char* field;
  size_t least;
  const char* what;
};

// Lists the controllers read by index: an empty one plays a level with nothing to show for it
// (unpainted buses, no rating, a road no car crosses).
constexpr ListNeed kListNeeds[] = {
    {"Gamemanager", "busmat", 1, "at least one bus paint"},
    {"Gamemanager", "nameseffect", 4, "4 rating effects (worst, good, excellent, insane)"},
    {"movecar", "cars", 1, "at least one car template"},
};

// A row applies only where its component is present, so a level without movecar passes that row.
// Three entries in nameseffect give "got 3", an empty or absent list "got none".
std::optional<std::string> CheckLists(const engine::SceneDef& scene) {
  for (size_t k = 0; k < scene.objects.size(); ++k) {
    if (InTemplate(scene, static_cast<int>(k))) continue;
    const engine::ObjectDef& object = scene.objects[k];
    for (const engine::ComponentDef& component : object.components) {
      for (const ListNeed& need : kListNeeds) {
        if (!component.type || component.type->name != need.type) continue;
        const size_t size = ListSize(component, need.field);
        if (size < need.least) {
          return fmt::format("object \"{}\", component {}, field \"{}\": expected {}, got {}",
                             object.name, need.type, need.field, need.what,
                             size == 0 ? std::string("none") : std::to_string(size));
        }
      }
    }
  }
  return std::nullopt;
}

bool HasTagged(const engine::SceneDef& scene, const std::string& tag) {
  for (size_t k = 0; k < scene.objects.size(); ++k) {
    if (scene.objects[k].tag == tag && !InTemplate(scene, static_cast<int>(k))) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> CheckLevelContract(const engine::SceneDef& scene) {
  const bool pickup = HasComponent(scene, "Gamemanager");
  if (!pickup && !HasComponent(scene, "dropmanager")) {
    return std::string("no Gamemanager or dropmanager: not a level");
  }
  // These must match the scene's spelling letter for letter, "winningcharcterpos" included.
  std::vector<std::string> names = {"characters",   "buses",           "fadepanel",
                                    "busstoppoint", "lastbuspoint",    "menupanel",
                                    "leveltext",    "levelshadowtext", "winningimages",
                                    "winpanel",     "namepos",         "winningcharcterpos"};
  if (!pickup) names.push_back("peopleposstart");
  for (const std::string& name : names) {
    if (FindObject(scene, name) < 0) return fmt::format("no object named \"{}\"", name);
  }
  // The names loop has already ruled out -1 here, which ChildrenOf() would take as a parent index
  // and answer with any objects that carry it.
  if (ChildrenOf(scene, FindObject(scene, "characters")).empty()) {
    return std::string("\"characters\" has no child 0 (the passengers' group)");
  }
  if (!pickup && !HasTagged(scene, tags::Collider)) {
    return std::string(
        "no exit: no object tagged \"collider\" for the passengers to hop out through");
  }
  if (auto fault = CheckLists(scene)) return fault;
  return CheckBuses(scene, FindObject(scene, "buses"));
}

std::optional<std::string> CheckLevelScene(const engine::SceneManager& scenes, int build_index) {
  const engine::SceneEntry* entry = scenes.Find(build_index);
  if (!entry) return fmt::format("no overload level at build index {}", build_index);
  auto loaded = engine::LoadSceneFile(scenes.content_dir() / entry->file, engine::Types());
  // A file that fails to load and a scene that breaks the contract both end up in `fault`, so the
  // caller gets one form of message for either.
  std::optional<std::string> fault;
  if (auto* error = std::get_if<std::string>(&loaded)) {
    fault = *error;
  } else {
    fault = CheckLevelContract(std::get<engine::SceneDef>(loaded));
  }
  if (!fault) return std::nullopt;
  return fmt::format("overload level {} \"{}\" ({}) refused: {}", build_index, entry->name,
                     entry->file, *fault);
}

int LastLevelIndex(const engine::SceneManager& scenes) {
  // Stops at the first gap: if the first level were 5 and 5, 6 and 8 existed, the result would be
  // 6. With no level at all it is one below the first index.
  int last = scenes::kFirstOverloadLevel - 1;
  while (scenes.Find(last + 1)) ++last;
  return last;
}

}  // namespace overload
