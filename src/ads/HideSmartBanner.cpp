/*
 * Passes each enable on to the ad handler, if one exists.
 */
#include "ads/HideSmartBanner.h"

#include "ads/AdsHandler.h"

void HideSmartBanner::OnEnable() {
  if (AdsHandler::Instance) AdsHandler::Instance->HideSmartBannerAd();
}
