#include "promo/MenuAdPage.h"

#include "core/AnimationStates.h"
#include "platform/animation/Animator.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "promo/XMLReader.h"

MenuAdPage* MenuAdPage::instance = nullptr;

namespace {

constexpr double kShowWait = 3.0;    // game seconds, LoadImg and Loadland
constexpr double kInGameWait = 0.2;  // game seconds, ShowAdInGamea

}  // namespace

void MenuAdPage::Awake() {
  instance = this;
  gameObject().SetActive(false);
}

void MenuAdPage::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MenuAdPage::Openad() {
  if (url.empty()) {
    engine::log::Info("promo panel: no store address to open");
    return;
  }
  services().device->OpenURL(url);
}

void MenuAdPage::Close() { gameObject().SetActive(false); }

// The waits are delayed calls, not sequences: the panel's own object is hidden while it waits,
// and a hidden object's sequences never resume.
void MenuAdPage::LoadImg() { Invoke("ShowPanel", kShowWait); }
void MenuAdPage::Loadland() { Invoke("ShowPanel", kShowWait); }
void MenuAdPage::ShowAdInGamea() { Invoke("ShowPanel", kInGameWait); }

void MenuAdPage::ShowPanel() {
  TakeLoadedPromotion();
  gameObject().SetActive(true);
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
    animator->Play(states::MenuOn);
  }
}

void MenuAdPage::TakeLoadedPromotion() {
  iconLoaded = XMLReader::iconPromo.loaded;
  const LoadedPromo& promo = XMLReader::landscapePromo;
  if (!promo.loaded) return;  // the configured picture and address stay
  LandscapeLoaded = true;
  url = promo.link;
  if (engine::UiImage* picture = Resolve(MenuAdImg)) {
    picture->texture = promo.texture;
    picture->color = engine::Color{1, 1, 1, 1};
  }
  if (engine::Text* title = Resolve(titleText)) title->text = promo.title;
  if (engine::GameObject* fallback = Resolve(fallbackContent)) fallback->SetActive(false);
}
