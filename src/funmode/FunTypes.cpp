/*
 * Binds the fun scene's components to the string names that scene data uses, pairing a name with a
 * pointer to a data member, a static instance or a method. RegisterFunTypes is the entry point and
 * hands the same registry to two helpers, split between the scene controller's group and the short
 * levels' group. A component's calls form one chain, so its whole binding is a single statement.
 * The strings are the contract with the scene file: a C++ member may be renamed, but its string
 * has to stay.
 */
#include "funmode/FunTypes.h"

#include "funmode/BreakSystem.h"
#include "funmode/FunGuideFeed.h"
#include "funmode/FunSceneManager.h"
#include "funmode/LookAtPlayer.h"
#include "funmode/PlayerFunMode.h"
#include "funmode/SequentialCoinManager.h"
#include "funmode/ShortLevels.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace {

void RegisterController(engine::TypeRegistry& types) {
  using FM = FunSceneManager;
  // The compiler checks the member pointers but not the strings, so a mistyped name still builds.
  // Odd spellings must therefore be kept exactly as the scene file has them.
  types.Register<FM>("FunSceneManager")
      .Field("Busses", &FM::Busses)
      .State("CurrentBus", &FM::CurrentBus)
      .State("busPlayer", &FM::busPlayer)
      .Optional("drivingCamera", &FM::drivingCamera)
      .Optional("Hover", &FM::Hover)
      .Optional("DashBoard", &FM::DashBoard)
      .Optional("PausePanel", &FM::PausePanel)
      .Optional("ControlPanel", &FM::ControlPanel)
      .Optional("LoadingPanel", &FM::LoadingPanel)
      .Optional("StartButton", &FM::StartButton)
      .Optional("SpeedText", &FM::SpeedText)
      .Optional("CoinText", &FM::CoinText)
      .State("lastSceneRequest", &FM::lastSceneRequest)
      .Instance("instance", &FM::instance)
      .Operation("Pause", &FM::Pause)
      .Operation("Resume", &FM::Resume)
      .Operation("Home", &FM::Home)
      .Operation("Retry", &FM::Retry)
      .Operation("Controls", &FM::Controls)
      .Operation("Buttons", &FM::Buttons)
      .Operation("Steering", &FM::Steering)
      .Operation("Tilt", &FM::Tilt)
      .Operation("Controlshover", &FM::Controlshover)
      .Operation("InteriorOnOff", &FM::InteriorOnOff)
      .Operation("HeadLight", &FM::HeadLight)
      .Operation("GameplayCanvasOff", &FM::GameplayCanvasOff)
      .Operation("GameplayCanvasON", &FM::GameplayCanvasON)
      .Operation("StartBtn", &FM::StartBtn)
      .Operation("MediumImpact", &FM::MediumImpact);
  types.Register<BreakSystem>("BreakSystem")
      .State("orgDrag", &BreakSystem::orgDrag)
      .State("PlayerRigd", &BreakSystem::PlayerRigd)
      .Operation("BreakOn", &BreakSystem::BreakOn)
      .Operation("BreakOff", &BreakSystem::BreakOff);
  // LookAtPlayer::Start fills player from the manager's chosen bus, which is why it is bound as
  // state and not as a scene field.
  types.Register<LookAtPlayer>("LookAtPlayer").State("player", &LookAtPlayer::player);
}

void RegisterLevels(engine::TypeRegistry& types) {
  using SL = ShortLevels;
  // The six lists bound with Field are the same six that ShortLevels::ListFault checks at scene
  // start, so a new level list has to be added in both places. Truck, LvlCount and chCount are set
  // by Start.
  types.Register<SL>("ShortLevels")
      .Field("Ch_Lvl", &SL::Ch_Lvl)
      .Field("GiftBox_Lvl", &SL::GiftBox_Lvl)
      .Field("Stunt_Lvl", &SL::Stunt_Lvl)
      .Field("Ch_Pos", &SL::Ch_Pos)
      .Field("GiftBox_Pos", &SL::GiftBox_Pos)
      .Field("Stunt_Pos", &SL::Stunt_Pos)
      .Optional("FadePanel", &SL::FadePanel)
      .Optional("CheckPoints", &SL::CheckPoints)
      .Optional("Completepanel", &SL::Completepanel)
      .Optional("CounterBar", &SL::CounterBar)
      .Optional("GreenBoarder", &SL::GreenBoarder)
      .Optional("BlueBoader", &SL::BlueBoader)
      .Optional("TotalText", &SL::TotalText)
      .Optional("OutOffText", &SL::OutOffText)
      .State("Truck", &SL::Truck)
      .State("LvlCount", &SL::LvlCount)
      .State("chCount", &SL::chCount)
      .State("lastUnknownLevel", &SL::lastUnknownLevel)
      .Instance("instance", &SL::instance)
      .Operation("LvlStart", &SL::LvlStart)
      .Operation("GetLvlValue", &SL::GetLvlValue)
      .Operation("OffAllLevels", &SL::OffAllLevels);
  // PlayHit returns early when its reference does not resolve, so a bus without HitGreen or
  // HitBlue still counts its pick-ups.
  types.Register<PlayerFunMode>("PlayerFunMode")
      .Optional("Interior", &PlayerFunMode::Interior)
      .Optional("HeadLights", &PlayerFunMode::HeadLights)
      .Optional("Confeties", &PlayerFunMode::Confeties)
      .Optional("HitGreen", &PlayerFunMode::HitGreen)
      .Optional("HitBlue", &PlayerFunMode::HitBlue)
      .Instance("instance", &PlayerFunMode::instance)
      .Operation("CompleteShort", &PlayerFunMode::CompleteShort);
  // activeCoinIndex begins at 1 because the pick-up at index 0 is already displayed when a run
  // starts.
  types.Register<SequentialCoinManager>("SequentialCoinManager")
      .Field("coins", &SequentialCoinManager::coins)
      .State("activeCoinIndex", &SequentialCoinManager::activeCoinIndex)
      .Instance("instance", &SequentialCoinManager::instance)
      .Operation("Checker", &SequentialCoinManager::Checker)
      .Operation("OnAgain", &SequentialCoinManager::OnAgain);
  types.Register<FunGuideFeed>("FunGuideFeed");
}

}  // namespace

void RegisterFunTypes(engine::TypeRegistry& types) {
  RegisterController(types);
  RegisterLevels(types);
}
