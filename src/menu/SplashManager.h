#pragma once

#include "platform/scene/Component.h"

// The first scene of a run: fixes the frame rate, shows at most one app-open ad per process and
// opens the menu.
class SplashManager : public engine::Component {
 public:
  // True at process start; cleared when the app-open ad is first requested.
  static bool once;

  void Start() override;

 private:
  engine::Sequence Run();
};
