#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class Text;
class ParticleEmitter;
}  // namespace engine

// The parking-jam level: lays out the lot the saved "Level" names, counts the buses left and
// handles the win once the last one has driven off.
class GameManagerParking : public engine::Component {
 public:
  static constexpr int kLevelCount = 30;

  // Authored.
  engine::ObjectRef WinUI, GameUI, Cam;
  engine::Ref<engine::ParticleEmitter> Stars;
  engine::Ref<engine::Text> LevelIndicator, GameWinText;
  std::vector<std::string> Levels;  // level files, index = level index
  engine::ObjectRef lotTemplate;    // the lot that lays a level out
  std::vector<glm::vec3> color;     // ambient light colours, 0..255 a channel; the first five used

  // State.
  int TotalCars = 0;
  int CurrentLevel = 0;
  bool isActive = false;  // the win has been handled
  bool replay = false;    // every level was won: the last one plays again, for fun
  bool lotReady = false;  // the lot was laid out; a lot that failed to load is never "won"

  void Start() override;
  void Update() override;

  void GameWin();
  void LoadMenu();
  void RetryLevel();

 private:
  // True when `lot` is this manager's own object or one of its parents.
  bool ContainsThisManager(const engine::GameObject& lot) const;
  void SetAmbient();
};
