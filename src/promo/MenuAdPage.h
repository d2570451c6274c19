#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

// The promo panel of the menu: another game of the maker with its picture, an open button and
// a close button. Hidden from its creation; only its show operations bring it up (the menu's
// promo button), never entering the menu by itself. It shows the feed's landscape promotion
// when that has fully loaded, else its configured picture and address.
class MenuAdPage : public engine::Component {
 public:
  static MenuAdPage* instance;

  engine::Ref<engine::UiImage> MenuAdImg;  // the promoted game's picture
  engine::ObjectRef CloseBtn;
  engine::Ref<engine::Text> titleText;  // the promoted game's name; optional
  engine::ObjectRef
      fallbackContent;  // drawn over the configured picture; hidden over a fetched one
  bool portraitloaded = false;
  bool iconLoaded = false;
  bool LandscapeLoaded = false;
  std::string url;  // the promoted game's store address (configured; the feed's once loaded)

  void Awake() override;
  void OnDestroy() override;

  void Openad();
  void Close();
  // Show the panel after 3 s of scaled game time (LoadImg, Loadland) or 0.2 s (ShowAdInGamea).
  void LoadImg();
  void Loadland();
  void ShowAdInGamea();
  // The end of every show wait: fills the panel and brings it up.
  void ShowPanel();

 private:
  void TakeLoadedPromotion();
};
