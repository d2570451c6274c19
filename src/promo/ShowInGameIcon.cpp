/*
 * Puts the reader's static icon promotion on an in-level icon: Start takes it if it has already
 * loaded, Update keeps asking until taken_ is set, and OnButtonClick opens whichever address is
 * held by then.
 */
#include "promo/ShowInGameIcon.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "promo/XMLReader.h"

void ShowInGameIcon::Awake() { thisimage = gameObject().GetComponent<engine::UiImage>(); }

void ShowInGameIcon::Start() {
  // Comes before the hiding check, so a loaded promotion keeps an icon without configured content
  // visible.
  TakeLoadedPromotion();
  if (thisimage && !loadedsprite.empty()) thisimage->texture = loadedsprite;
  if (loadedsprite.empty() && loadedlink.empty()) gameObject().SetActive(false);
}

void ShowInGameIcon::Update() {
  // The feed may finish while a level is played: the icon changes over in one frame.
  if (!taken_ && XMLReader::iconPromo.loaded) TakeLoadedPromotion();
}

void ShowInGameIcon::TakeLoadedPromotion() {
  const LoadedPromo& promo = XMLReader::iconPromo;
  if (!promo.loaded) return;
  // Stays set from here on, so later changes to the slot are not picked up.
  taken_ = true;
  loadedsprite = promo.texture;
  loadedlink = promo.link;
  if (thisimage) {
    thisimage->texture = loadedsprite;
    thisimage->color = engine::Color{1, 1, 1, 1};
  }
  if (engine::GameObject* fallback = Resolve(fallbackContent)) fallback->SetActive(false);
}

void ShowInGameIcon::OnButtonClick() {
  if (loadedlink.empty()) {
    engine::log::Info("promo icon: no store address to open");
    return;
  }
  services().device->OpenURL(loadedlink);
}
