#include "driving/GameplayManager.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

GameplayManager* GameplayManager::instance = nullptr;

void GameplayManager::Awake() { instance = this; }

void GameplayManager::Start() {}

void GameplayManager::Update() {}

void GameplayManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameplayManager::ShowStoryText() {}

void GameplayManager::WeatherChange() {}

void GameplayManager::Stormy() {}

void GameplayManager::Rainy() {}

void GameplayManager::Sunny() {}

void GameplayManager::RandomSoundAndText() {}

void GameplayManager::ToggleActivation() {}

void GameplayManager::DeactivateObject() {}

void GameplayManager::NextLevelButton() {}

void GameplayManager::StartEngine() {}

void GameplayManager::HeadLightsButton() {}

void GameplayManager::RightIndicatorButton() {}

void GameplayManager::LefttIndicatorButton() {}

void GameplayManager::AlertIndicatorButton() {}

void GameplayManager::SeatBeltButton() {}

void GameplayManager::EnableHorn() {}

void GameplayManager::DisableHorn() {}

void GameplayManager::ChangeRadio() {}

void GameplayManager::InteriorOn() {}

void GameplayManager::ControllerSelection(int /*index*/) {}

void GameplayManager::RespawnBus() {}

void GameplayManager::PauseButton() {}

void GameplayManager::ResumeButton() {}

void GameplayManager::HomeButton() {}

void GameplayManager::ReplayButton() {}

void GameplayManager::ExitGame() {}

void GameplayManager::TruckAD() {}

void GameplayManager::Watch500VideoButton() {}

void GameplayManager::GiveWatch500VideoReward() {}

void GameplayManager::MuteInGame() {}

void GameplayManager::UnMuteInGame() {}

void GameplayManager::ShowHud(bool /*shown*/) {}

void GameplayManager::PlayOverlay(const char* /*state*/) {}

void GameplayManager::Show(const engine::ObjectRef& object, bool shown) {
  if (engine::GameObject* found = Resolve(object)) found->SetActive(shown);
}

void GameplayManager::SetText(const engine::Ref<engine::Text>& text, const std::string& line) {
  if (engine::Text* label = Resolve(text)) label->text = line;
}

void GameplayManager::StopOpponents() {}

void GameplayManager::MoveOpponents() {}

void GameplayManager::ShowStoryPanel(const std::string& /*line*/) {}

void GameplayManager::HideStoryPanel() {}

void GameplayManager::OpenWinMenu(int /*coins*/, const std::string& /*level_cash*/,
                                  const std::string& /*earned_cash*/,
                                  const std::string& /*total_cash*/) {}

void GameplayManager::OpenFailMenu() {}

void GameplayManager::SetUpMode() {}

void GameplayManager::SpawnBusAt(engine::GameObject& /*spawn_point*/) {}

void GameplayManager::ShowLevel(const std::vector<engine::ObjectRef>& /*levels*/) {}

void GameplayManager::PointMinimapAt(engine::GameObject& /*bus*/) {}

void GameplayManager::ShowLoadingPanel() {}

void GameplayManager::Click() {}

void GameplayManager::RequestScene(int /*build_index*/) {}
