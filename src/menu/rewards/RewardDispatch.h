#pragma once

#include "core/RewardNumbers.h"
#include "menu/rewards/RewardDisplay.h"
#include "platform/prefs/PreferenceStore.h"

namespace engine {
class Device;
class World;
}  // namespace engine

// The one reward dispatch: when a rewarded video was watched to its end, grant by the value
// stored last under "RewardNumber". The store writes are always made; what the scene shows goes
// to the displays present in it.
namespace rewards {

inline constexpr float kRefuelAmount = 10.0f;  // the vehicle kit's fuel units

// Grants `reward_number`; values outside 0..15 grant nothing.
void GrantReward(engine::PreferenceStore& store, int reward_number, RewardDisplay& display);
// Grants by "RewardNumber" in the world's store, showing it on every component of the world
// that is a RewardDisplay.
void GrantReward(engine::World& world);

// A watch-video button: store the number, then ask the facade for the video if it exists. With no
// video loaded nothing is shown and nothing is granted.
void RequestRewardedVideo(engine::PreferenceStore& store, int reward_number);
// The offer and coin buttons of the menu (1 to 7): without a network they store nothing and ask
// for nothing; returns whether the video was asked for. The caller plays its click either way.
bool RequestOfferVideo(engine::PreferenceStore& store, const engine::Device& device,
                       int reward_number);
// A mode video button: store the mode (0..3) under "RewardedMode", then request as above.
void RequestModeVideo(engine::PreferenceStore& store, int mode);

}  // namespace rewards
