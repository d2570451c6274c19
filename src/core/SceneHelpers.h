#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace engine {
class Text;
}

// What every scene controller does to its authored objects by reference: show and hide them,
// play a state on their animator, set a label, open and close a panel. A reference that names
// nothing (not authored, or gone) is skipped.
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

}  // namespace scene
