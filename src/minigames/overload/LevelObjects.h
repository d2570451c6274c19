#pragma once

#include "platform/scene/ObjectRef.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace overload {

// The objects every overload level carries under fixed names, found when the level starts. The
// pick-up and the drop controllers both hold them; a name the level lacks leaves its field empty.
struct LevelObjects {
  engine::ObjectRef buses, busstoppoint, lastbuspoint, fadepanel, winpanel, menupanel, namepos;
  engine::ObjectRef peoplepos;            // "characters": child 0 is the passengers' group
  engine::ObjectRef winningwords;         // "winningimages"
  engine::ObjectRef winningcharacterpos;  // "winningcharcterpos"
  engine::Ref<engine::Text> leveltext, levelshadowtext;

  // Looks every name up, hidden objects too.
  void FindLevelObjects(const engine::World& world);

  // Child 0 of "characters": the passengers in play (the waiting crowd of a pick-up level, the
  // riders of a drop level), or nullptr. Their count is 0 without the group.
  engine::GameObject* PassengerGroup(const engine::World& world) const;
  int PassengerCount(const engine::World& world) const;

  // Shows or hides the "STOP n" caption and its shadow.
  void ShowCaption(const engine::World& world, bool shown) const;
};

}  // namespace overload
