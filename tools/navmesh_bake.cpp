// Bakes the navigation meshes of scenes into the .navmesh file next to each scene file: every
// group of walkable surfaces, with the settings of every mesh the scene's agents and vehicles
// plan on. Run it after changing a scene's surfaces or navmesh settings; a scene start that
// finds the file stale says so in the log and builds the meshes itself.
//
//   navmesh_bake CONTENT_DIR [SCENE_NAME...]   (no names: every scene of the table with surfaces)
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

// The carving obstacles that never move (no Rigidbody on them or above them), by the object
// that shows them: the gas station with the city, each parking level's props with their level.
std::vector<std::vector<engine::NavBounds>> FixedObstacles(const engine::World& world) {
  return engine::ObstaclesBySwitch(world, [](const engine::NavMeshObstacle& obstacle) {
    return engine::OwningBody(obstacle.gameObject()) == nullptr;
  });
}

// 0 baked or nothing to bake, 1 on a fault (printed).
int Bake(const std::filesystem::path& content, const std::string& scene, bool asked) {
  engine::Types().ResetStatics();
  engine::EngineConfig config;
  config.content_dir = content;
  config.prepare_navigation = false;
  config.game = MakeGameServices(config);
  engine::Engine game(config);
  RegisterGameCommands(game);
  if (auto fault = game.scenes().LoadTable()) {
    std::cerr << *fault << '\n';
    return 1;
  }
  // A city mode, as the menu leaves it: the meshes take every group of surfaces, shown or not,
  // but the city's controller complains without one.
  game.console().Execute("pref-set SelectedMode int 1");
  engine::log::SetConsoleLevel(engine::log::Level::Warn);
  if (auto fault = game.scenes().LoadScene(scene)) {
    if (!asked) return 0;  // a table row whose scene is not made yet
    std::cerr << *fault << '\n';
    return 1;
  }
  game.scenes().ApplyPending();
  const auto settings = game.SceneNavMeshSettings();
  const auto inputs = engine::SceneNavInputs(game.world(), settings);
  if (inputs.empty()) {
    if (asked) std::cout << scene << ": no walkable surfaces, nothing to bake\n";
    return 0;
  }
  const auto file = engine::NavBakePath(game.ActiveSceneFile());
  const auto start = std::chrono::steady_clock::now();
  if (auto fault =
          engine::BakeSceneNavMeshes(game.world(), file, settings, FixedObstacles(game.world()))) {
    std::cerr << scene << ": " << *fault << '\n';
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << fmt::format("{}: {} meshes in {}, {} KB, {:.2f} s\n", scene, inputs.size(),
                           file.string(), std::filesystem::file_size(file) / 1024, seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: navmesh_bake CONTENT_DIR [SCENE_NAME...]\n";
    return 2;
  }
  RegisterGameTypes(engine::Types());
  const std::filesystem::path content = argv[1];
  std::vector<std::string> scenes(argv + 2, argv + argc);
  const bool asked = !scenes.empty();
  if (!asked) {
    engine::EngineConfig config;
    config.content_dir = content;
    config.prepare_navigation = false;
    engine::Engine table_reader(config);
    if (auto fault = table_reader.scenes().LoadTable()) {
      std::cerr << *fault << '\n';
      return 1;
    }
    for (const auto& entry : table_reader.scenes().table()) {
      if (std::filesystem::exists(content / entry.file)) scenes.push_back(entry.name);
    }
  }
  int result = 0;
  for (const std::string& scene : scenes) result |= Bake(content, scene, asked);
  return result;
}
