#pragma once

#include <optional>
#include <string>

namespace engine {
class SceneManager;
struct SceneDef;
}  // namespace engine

// What an overload level scene must hold for its controller to play it, checked before the level
// is loaded: the named objects, three buses under "buses" with their children by index, a first
// group under "characters", the lists read by index (bus paints, rating effects, cars) and, in a
// drop level, the exit.
namespace overload {

// The fault, naming the missing piece; nullopt when the scene keeps the contract.
std::optional<std::string> CheckLevelContract(const engine::SceneDef& scene);

// Reads and checks the level scene at `build_index`: the one message naming the scene and the
// missing piece (or why the file itself was refused), nullopt when it can be played.
std::optional<std::string> CheckLevelScene(const engine::SceneManager& scenes, int build_index);

// The build index of the last level: consecutive indices from the first level on.
int LastLevelIndex(const engine::SceneManager& scenes);

}  // namespace overload
