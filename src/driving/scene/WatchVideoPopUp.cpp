/*
 * Times a repeating offer through the owner's named invokes, with the owner's shown flag keeping a
 * repeated Show from scheduling a second hide.
 */
#include "driving/scene/WatchVideoPopUp.h"

#include "core/SceneHelpers.h"

namespace driving_scene {

void WatchVideoPopUp::OfferEvery30Seconds() {
  owner_.InvokeRepeating("ToggleActivation", kEverySeconds, kEverySeconds);
}

void WatchVideoPopUp::Show() {
  if (shown_) return;
  scene::Show(owner_, popUp_, true);
  shown_ = true;
  owner_.Invoke("DeactivateObject", kShownSeconds);
}

void WatchVideoPopUp::Hide() {
  scene::Show(owner_, popUp_, false);
  shown_ = false;
}

}  // namespace driving_scene
