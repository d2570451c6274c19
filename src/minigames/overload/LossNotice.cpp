/*
 * Shows why a level was lost and carries the notice over the reload. Update() polls Reason() until
 * it gives a text, then shows it and stores it in the static `last`, which outlives the scene.
 * Start() in the reloaded scene picks it up from there.
 */
#include "minigames/overload/LossNotice.h"

#include "core/SceneHelpers.h"
#include "minigames/overload/Gamemanager.h"
#include "minigames/overload/dropmanager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"

LossNotice::Loss LossNotice::last;

std::string LossNotice::Reason() {
  if (const Gamemanager* level = Gamemanager::Instance) {
    if (level->createexplosion) return kOverloaded;
    if (level->lost) return kLeftBehind;
  }
  if (const dropmanager* level = dropmanager::calls; level && level->hit) return kHitByCar;
  return {};
}

void LossNotice::Start() {
  scene::Show(*this, panel, false);
  const int here = services().scenes ? services().scenes->activeSceneIndex() : -1;
  const double now = time().realtimeSinceStartup();
  // A level started again after its loss: the notice stays over its start a moment.
  if (last.scene == here && now <= last.at + kReloadWithin) {
    Show(last.why);
    // A loss at 100 s reloaded at 102 s is within the 6 s allowed, so the notice goes at 104 s.
    hide_at_ = now + kAfterReload;
  }
  // Cleared so that a later start does not show the same loss again.
  last = {};
}

void LossNotice::Update() {
  if (hide_at_ >= 0 && time().realtimeSinceStartup() + engine::Clock::kEpsilon >= hide_at_) {
    scene::Show(*this, panel, false);
    hide_at_ = -1;
  }
  if (shown_) return;
  const std::string why = Reason();
  if (why.empty()) return;
  shown_ = true;
  // Cancels a hide still pending from the previous loss, which would cut this notice short.
  hide_at_ = -1;
  Show(why);
  last = {services().scenes ? services().scenes->activeSceneIndex() : -1, why,
          time().realtimeSinceStartup()};
}

void LossNotice::Show(const std::string& why) {
  if (engine::GameObject* shown = Resolve(label)) {
    if (auto* text = shown->GetComponent<engine::Text>()) text->text = why + "\n" + kTryAgain;
  }
  scene::Show(*this, panel, true);
}
