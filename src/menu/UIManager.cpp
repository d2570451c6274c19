#include "menu/UIManager.h"

#include "ads/AdsHandler.h"
#include "core/GameMode.h"
#include "core/NoInterNet.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

UIManager* UIManager::instance = nullptr;

void UIManager::Awake() { instance = this; }

void UIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIManager::Start() {
  if (AdsHandler::Instance) AdsHandler::Instance->HideSmartBannerAd();
  services().clock->SetTimeScale(1);
  if (NoInterNet::Instances) NoInterNet::Instances->checkForInterNet();
  if (AdsHandler::Instance) AdsHandler::Instance->HideRectBanner();
}

void UIManager::BusParkingJam() { services().scenes->LoadScene(scenes::kGameParking); }
