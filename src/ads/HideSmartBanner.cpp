/*
 * Asks the ad facade to hide the smart banner each time the component is enabled.
 */
#include "ads/HideSmartBanner.h"

#include "ads/AdFacade.h"

void HideSmartBanner::OnEnable() { Ads().HideSmartBannerAd(); }
