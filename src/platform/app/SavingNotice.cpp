/*
 * Watches the preference store for a saving problem, tells the player once, and asks the store to
 * retry. Update first ages the banner, then checks the store, and counts down to a retry only
 * while a problem lasts. All timing uses real seconds, so a paused game holds up neither.
 */
#include "platform/app/SavingNotice.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

// Above every authored canvas.
constexpr int kBannerSortOrder = 32000;

GameObject& MakeBanner(World& world, const std::string& message) {
  GameObject& root = world.CreateObject(SavingNotice::kObjectName);
  root.AddComponent<Canvas>().sortOrder = kBannerSortOrder;
  GameObject& strip = world.CreateObject("Strip", &root);
  auto& rect = strip.AddComponent<RectTransform>();
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {0.0f, 90.0f};
  strip.AddComponent<UiImage>().color = {0.1f, 0.1f, 0.1f, 0.85f};
  auto& text = strip.AddComponent<Text>();
  text.text = message;
  text.fontSize = 30.0f;
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};
  // Keeps the banner through a scene load, which would otherwise cut its time short.
  world.DontDestroyOnLoad(root);
  return root;
}

}  // namespace

void SavingNotice::Update(double real_dt) {
  if (GameObject* banner = world_.Resolve(banner_)) {
    shown_for_ += real_dt;
    if (shown_for_ >= kShownSeconds) {
      world_.Destroy(*banner);
      banner_ = {};
    }
  }
  std::optional<std::string> problem = prefs_.SavingProblem();
  if (!problem) return;
  // told_ is never cleared, so a later problem retries silently.
  if (told_.empty()) Tell(*problem);
  until_retry_ -= real_dt;
  // With frames of 0.5 s the countdown goes 1.5, 1.0, 0.5, 0, and the fourth frame retries.
  if (until_retry_ > 0) return;
  until_retry_ = kRetryEverySeconds;
  prefs_.RetrySaving();
}

void SavingNotice::Tell(const std::string& problem) {
  told_ = fmt::format(
      "Progress cannot be saved right now. Keep playing: it is saved as soon as it can be. ({})",
      problem);
  log::Warn("player told: " + told_);
  banner_ = MakeBanner(world_, told_).ref();
  shown_for_ = 0.0;
}

}  // namespace engine
