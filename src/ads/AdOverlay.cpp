/*
 * Plays one full-screen ad. Present stores the playback and starts the countdown, which ends in
 * ReachEnd. Close and Finish stop it early, and the ended flag keeps onEnd to one call per
 * playback.
 */
#include "ads/AdOverlay.h"

#include <fmt/format.h>

void AdOverlay::Present(Playback playback) {
  playback_ = std::move(playback);
  showing = playback_.format;
  ended = false;
  gameObject().SetActive(true);
  SetText(title, playback_.label);
  StartSequence(Countdown());
}

engine::Sequence AdOverlay::Countdown() {
  // With 5 seconds and closableAfter 2 the text reads 5, 4, 3, 2, 1 and the close button appears
  // at 3.
  for (int elapsed = 0; elapsed < playback_.seconds; ++elapsed) {
    SetClosable(elapsed >= playback_.closableAfter);
    SetText(countdown, std::to_string(playback_.seconds - elapsed));
    co_await engine::WaitRealtime(1);
  }
  ReachEnd();
}

void AdOverlay::ReachEnd() {
  if (ended) return;
  ended = true;
  SetClosable(true);
  SetText(countdown, playback_.endText);
  // Runs a copy, because the callback may close the panel and so clear playback_.
  if (auto on_end = playback_.onEnd) on_end();
}

bool AdOverlay::CloseAvailable() const { return IsShowing() && closable_; }

void AdOverlay::Close() {
  if (!CloseAvailable()) return;
  StopAllSequences();
  // Taken out before the reset; it runs last, so it may present another ad.
  auto on_close = std::move(playback_.onClose);
  playback_ = {};
  showing.clear();
  gameObject().SetActive(false);
  if (on_close) on_close();
}

void AdOverlay::Finish() {
  if (!IsShowing()) return;
  StopAllSequences();
  ReachEnd();
  Close();
}

void AdOverlay::SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
  if (engine::Text* label = Resolve(ref)) label->text = text;
}

void AdOverlay::SetClosable(bool closable) {
  closable_ = closable;
  if (engine::CanvasGroup* group = Resolve(closeGroup)) {
    group->alpha = closable ? 1.0f : 0.0f;
    group->interactable = closable;
    group->blocksRaycasts = closable;
  }
}
