/*
 * Looks up the fixed names of a level once and keeps the results as references, which the other
 * methods resolve again on each call. FindLevelObjects has to run first, since the passenger and
 * caption methods work only from the fields it fills. An object that no longer resolves is skipped
 * or counts as zero.
 */
#include "minigames/overload/LevelObjects.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace overload {
namespace {

struct NamedObject {
  const char* name;
  engine::ObjectRef LevelObjects::*field;
};

// Each row pairs a scene name with the field it fills, so a new object needs both a field and a
// row. The strings follow the scenes' spelling, "winningcharcterpos" included.
constexpr NamedObject kNamedObjects[] = {
    {"characters", &LevelObjects::peoplepos},
    {"buses", &LevelObjects::buses},
    {"fadepanel", &LevelObjects::fadepanel},
    {"busstoppoint", &LevelObjects::busstoppoint},
    {"lastbuspoint", &LevelObjects::lastbuspoint},
    {"menupanel", &LevelObjects::menupanel},
    {"winningimages", &LevelObjects::winningwords},
    {"winpanel", &LevelObjects::winpanel},
    {"namepos", &LevelObjects::namepos},
    {"winningcharcterpos", &LevelObjects::winningcharacterpos}};

}  // namespace

void LevelObjects::FindLevelObjects(const engine::World& world) {
  for (const NamedObject& named : kNamedObjects) {
    engine::GameObject* found = world.FindByName(named.name, true);
    // Assigning an empty reference on a miss means a repeated lookup can't leave an old object
    // behind.
    this->*named.field = found ? found->ref() : engine::ObjectRef{};
  }
  auto text = [&world](const char* name) {
    engine::Ref<engine::Text> ref;
    engine::GameObject* found = world.FindByName(name, true);
    // The id is stored only when the object carries a Text, so an object of the right name but the
    // wrong kind counts as missing.
    if (found && found->GetComponent<engine::Text>()) ref.id = found->id();
    return ref;
  };
  leveltext = text("leveltext");
  levelshadowtext = text("levelshadowtext");
}

engine::GameObject* LevelObjects::PassengerGroup(const engine::World& world) const {
  engine::GameObject* people = world.Resolve(peoplepos);
  return people ? people->child(0) : nullptr;
}

void LevelObjects::ShowCaption(const engine::World& world, bool shown) const {
  for (const auto& ref : {leveltext, levelshadowtext}) {
    engine::GameObject* label = world.Resolve(ref);
    if (label && label->GetComponent<engine::Text>()) label->SetActive(shown);
  }
}

int LevelObjects::PassengerCount(const engine::World& world) const {
  engine::GameObject* group = PassengerGroup(world);
  return group ? static_cast<int>(group->childCount()) : 0;
}

}  // namespace overload
