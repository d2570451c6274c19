#pragma once

#include "platform/scene/Component.h"

// The menu scene's controller. For now it runs the menu start: banners, time scale and the
// connectivity check.
class UIManager : public engine::Component {
 public:
  static UIManager* instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
