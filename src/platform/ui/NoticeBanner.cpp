/*
 * Builds a notice as a root object with its own canvas and a child strip that carries both
 * background and text. Show clears any notice of the same name before it builds the new one, and
 * Update then counts the time until the root is destroyed.
 */
#include "platform/ui/NoticeBanner.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

// Over every authored canvas, under the saving banner.
constexpr int kNoticeSortOrder = 31000;

}  // namespace

void NoticeBanner::Hide(World& world, const std::string& name) {
  for (NoticeBanner* shown : world.ComponentsOfType<NoticeBanner>()) {
    // Only objects carrying a NoticeBanner are looked at, so another object that happens to share
    // the name stays.
    if (shown->gameObject().name() == name) world.Destroy(shown->gameObject());
  }
}

NoticeBanner& NoticeBanner::Show(World& world, const std::string& name,
                                 const std::string& message) {
  Hide(world, name);
  log::Info("player told: " + message);
  GameObject& root = world.CreateObject(name);
  root.AddComponent<Canvas>().sortOrder = kNoticeSortOrder;
  GameObject& strip = world.CreateObject("Strip", &root);
  auto& rect = strip.AddComponent<RectTransform>();
  // With no extra width the strip spans the anchors: 800 units of a parent 1000 wide. Its pivot is
  // the top edge, so it reaches from 150 down to 240.
  rect.anchorMin = {0.1f, 0.0f};
  rect.anchorMax = {0.9f, 0.0f};
  rect.pivot = {0.5f, 0.0f};
  rect.anchoredPosition = {0.0f, 150.0f};  // below the HUD's top strip
  rect.sizeDelta = {0.0f, 90.0f};
  auto& image = strip.AddComponent<UiImage>();
  image.color = {0.1f, 0.1f, 0.1f, 0.85f};
  image.sprite = "rounded";
  image.raycastTarget = false;  // the HUD under it still takes taps
  auto& text = strip.AddComponent<Text>();
  text.text = message;
  text.fontSize = 32.0f;
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};
  world.DontDestroyOnLoad(root);
  return root.AddComponent<NoticeBanner>();
}

void NoticeBanner::Update() {
  // Unscaled time keeps the notice running out while the game's time is slowed or stopped.
  shownFor += services().clock->unscaledDeltaTime();
  if (shownFor >= kShownSeconds) world().Destroy(gameObject());
}

}  // namespace engine
