#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UiImage.h"

// The small promo icon inside the driving levels: opens its store address when tapped. It
// shows the feed's icon promotion once that has fully loaded, else its configured picture and
// address; with neither a picture nor an address it stays hidden.
class ShowInGameIcon : public engine::Component {
 public:
  std::string loadedsprite;  // texture to show; configured, the feed's once loaded
  std::string loadedlink;    // store address; configured, the feed's once loaded
  engine::ObjectRef
      fallbackContent;  // drawn over the configured picture; hidden over a fetched one
  engine::UiImage* thisimage = nullptr;  // the icon's own image, taken when it is created

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnButtonClick();

 private:
  void TakeLoadedPromotion();
  bool taken_ = false;  // the feed's promotion is on the icon
};
