/*
 * Makes the modes menu's video component known to the type registry under string names: its text
 * and button fields, its static instance and the two operations that can be called by name. The
 * names are separate strings, so renaming a C++ member does not change them.
 */
#include "menu/rewards/RewardTypes.h"

#include "menu/rewards/RewardDispatch.h"
#include "menu/rewards/UiRewardedVideos.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace rewards {

void RegisterRewardTypes(engine::TypeRegistry& types) {
  // The process-start hook clears the static instance, so no pointer from before it is left
  // behind.
  types.Register<UiRewardedVideos>("UiRewardedVideos")
      .Field("HighwayAdcounter", &UiRewardedVideos::HighwayAdcounter)
      .Field("ParkingAdcounter", &UiRewardedVideos::ParkingAdcounter)
      .Field("MultiPlayerAdcounter", &UiRewardedVideos::MultiPlayerAdcounter)
      .Field("CityFreeAdcounter", &UiRewardedVideos::CityFreeAdcounter)
      .Field("HighwayAdBtn", &UiRewardedVideos::HighwayAdBtn)
      .Field("ParkingAdBtn", &UiRewardedVideos::ParkingAdBtn)
      .Field("MultiPlayerAdBtn", &UiRewardedVideos::MultiPlayerAdBtn)
      .Field("CityFreeAdBtn", &UiRewardedVideos::CityFreeAdBtn)
      .Instance("instance", &UiRewardedVideos::instance)
      .Operation("WatchModesRewarded", &UiRewardedVideos::WatchModesRewarded)
      .Operation("CheckerToUnlock", &UiRewardedVideos::CheckerToUnlock)
      .OnProcessStart([] { UiRewardedVideos::instance = nullptr; });
}

}  // namespace rewards
