#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace engine {
class Text;
}

// What every scene controller does to its authored objects by reference: show and hide them,
// play a state on their animator, set a label, open and close a panel, and leave the scene
// behind an interstitial. A reference that names nothing (not authored, or gone) is skipped.
namespace scene {

void Show(const engine::Component& owner, const engine::ObjectRef& object, bool shown);
// Plays `state` on the object's own Animator.
void Play(const engine::Component& owner, const engine::ObjectRef& object, const char* state);
void SetText(const engine::Component& owner, const engine::Ref<engine::Text>& text,
             const std::string& line);

// Opening a panel: activate it, let it take clicks and play "Menu On".
void OpenPanel(const engine::Component& owner, const engine::ObjectRef& panel);
// Closing it plays "Menu Off"; the panel stays in the tree, faded out by its animation, and lets
// clicks through to what is open under it. A panel without an animator is hidden.
void ClosePanel(const engine::Component& owner, const engine::ObjectRef& panel);

// Open: shown, and not closed by a "Menu Off" that leaves it faded out in the tree.
bool IsOpen(const engine::Component& owner, const engine::ObjectRef& panel);

// Leaving a scene with the loading cover up: the waits are in real time, so a paused scene still
// leaves on time.
struct SceneExit {
  int buildIndex = -1;
  double beforeAdSeconds = 1.0;   // the cover alone, before the interstitial
  double afterAdSeconds = 5.0;    // the interstitial's time, before the load
  bool smartBannerAfter = false;  // the adaptive banner again once the load is asked for
  engine::ObjectRef cover;        // the loading cover, lifted again when the load is refused
};
// Interstitial (non-video), rectangle banner hidden, the scene asked for. `last_request` (a field
// of `owner`, which owns the sequence) records the build index asked for. A refused load (logged
// by the loader with the scene and the reason) leaves the player where they were, uncovered.
engine::Sequence LeaveScene(const engine::Component& owner, SceneExit exit, int& last_request);

}  // namespace scene
