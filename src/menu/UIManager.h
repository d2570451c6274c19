#pragma once

#include "platform/scene/Component.h"

// The menu scene's controller. For now it runs the menu start (banners, time scale and the
// connectivity check) and the way into the parking-jam board.
class UIManager : public engine::Component {
 public:
  static UIManager* instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The modes menu's parking-jam button: straight onto the board.
  void BusParkingJam();
};
