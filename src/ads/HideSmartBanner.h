#pragma once

#include "platform/scene/Component.h"

// Keeps the adaptive banner off a panel: hides it whenever the panel is shown.
class HideSmartBanner : public engine::Component {
 public:
  void OnEnable() override;
};
