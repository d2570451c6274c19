#pragma once

namespace engine {
class TypeRegistry;
}

namespace rewards {

// The reward behaviours of the menu scene, and the reward dispatch handed to the ad manager.
void RegisterRewardTypes(engine::TypeRegistry& types);

}  // namespace rewards
