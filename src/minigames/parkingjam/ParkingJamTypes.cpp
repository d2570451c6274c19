/*
 * Binds the parking-jam behaviours to the names scene files use for them. RegisterParkingJamTypes
 * passes one registry through three helpers, for the board, the lot's pieces and the menus, and
 * each helper ties a string to a class and further strings to its members. Nothing is kept here;
 * the registry receives it all. The strings stand apart from the C++ names: renaming a member
 * breaks the build here, while changing a string compiles and only shows up in the scenes that use
 * the old one.
 */
#include "minigames/parkingjam/ParkingJamTypes.h"

#include "minigames/parkingjam/GameManagerParking.h"
#include "minigames/parkingjam/JamLot.h"
#include "minigames/parkingjam/LotPieces.h"
#include "minigames/parkingjam/ParkingMenus.h"
#include "minigames/parkingjam/PlayerControl.h"
#include "minigames/parkingjam/SwipeControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace {

// Covers the classes that carry a game in progress: the manager, the lot, the buses and the
// follower that drives them away.
void RegisterBoard(engine::TypeRegistry& types) {
  types.Register<GameManagerParking>("GameManagerParking")
      .Optional("WinUI", &GameManagerParking::WinUI)
      .Optional("GameUI", &GameManagerParking::GameUI)
      .Optional("Cam", &GameManagerParking::Cam)
      .Optional("Stars", &GameManagerParking::Stars)
      .Optional("LevelIndicator", &GameManagerParking::LevelIndicator)
      .Optional("GameWinText", &GameManagerParking::GameWinText)
      .Field("Levels", &GameManagerParking::Levels)
      .Field("lotTemplate", &GameManagerParking::lotTemplate)
      .Optional("color", &GameManagerParking::color)
      .State("TotalCars", &GameManagerParking::TotalCars)
      .State("CurrentLevel", &GameManagerParking::CurrentLevel)
      .State("isActive", &GameManagerParking::isActive)
      .State("replay", &GameManagerParking::replay)
      .State("lotReady", &GameManagerParking::lotReady)
      .Operation("GameWin", &GameManagerParking::GameWin)
      .Operation("LoadMenu", &GameManagerParking::LoadMenu)
      .Operation("RetryLevel", &GameManagerParking::RetryLevel);
  // Six templates are listed as Field, while the surface and line templates are Optional, in line
  // with their note in JamLot. levelFile is Optional too, since Build can be handed a level
  // directly, and cellSize has its own default of 1.2. The four State entries are the values under
  // the same heading in the class.
  types.Register<JamLot>("JamLot")
      .Optional("levelFile", &JamLot::levelFile)
      .Optional("cellSize", &JamLot::cellSize)
      .Field("bus2Template", &JamLot::bus2Template)
      .Field("bus3Template", &JamLot::bus3Template)
      .Field("obstacleTemplate", &JamLot::obstacleTemplate)
      .Field("borderTemplate", &JamLot::borderTemplate)
      .Field("gateTemplate", &JamLot::gateTemplate)
      .Field("exitTemplate", &JamLot::exitTemplate)
      .Optional("surfaceTemplate", &JamLot::surfaceTemplate)
      .Optional("lineTemplate", &JamLot::lineTemplate)
      .Optional("busColors", &JamLot::busColors)
      .State("width", &JamLot::width)
      .State("height", &JamLot::height)
      .State("origin", &JamLot::origin)
      .State("built", &JamLot::built);
  // Horizontal, right, up and length bear the names of the JamBus fields, so a bus in a scene is
  // described in the same terms as one in a level file.
  types.Register<PlayerControl>("PlayerControl")
      .Optional("Horizontal", &PlayerControl::Horizontal)
      .Optional("right", &PlayerControl::right)
      .Optional("up", &PlayerControl::up)
      .Optional("speed", &PlayerControl::speed)
      .Optional("length", &PlayerControl::length)
      .Optional("audioSource", &PlayerControl::audioSource)
      .State("Swipe", &PlayerControl::Swipe)
      .State("LerpStart", &PlayerControl::LerpStart)
      .State("dir", &PlayerControl::dir)
      .Operation("Reset", &PlayerControl::Reset);
  // points starts out empty and speed at 8, so a follower can be authored with neither.
  types.Register<PathFollower>("PathFollower")
      .Optional("points", &PathFollower::points)
      .Optional("speed", &PathFollower::speed)
      .State("next", &PathFollower::next)
      .State("finished", &PathFollower::finished);
}

void RegisterLotPieces(engine::TypeRegistry& types) {
  // Listed by name alone: BlockBox keeps just a private sound pointer, and the next two have no
  // data of their own.
  types.Register<BlockBox>("BlockBox");
  types.Register<BorderParking>("BorderParking");
  types.Register<DestroyParking>("DestroyParking");
  // The gate's one reference is Optional, as is the target of AlControl below.
  types.Register<GateControl>("GateControl")
      .Optional("TransitionGameobject", &GateControl::TransitionGameobject);
  types.Register<AlControl>("AlControl").Optional("Des", &AlControl::Des);
  types.Register<SwipeControl>("SwipeControl");
}

// The operations give scenes a name for each menu action, so a button can reach a method without
// code of its own.
void RegisterMenus(engine::TypeRegistry& types) {
  types.Register<SplashParking>("SplashParking")
      .Optional("makerURL", &SplashParking::makerURL)
      .Operation("OpenVexaloom", &SplashParking::OpenVexaloom);
  // The two URL members are plain data for MoreGames and RateUs, which open them; LevelText is the
  // label that Start fills in.
  types.Register<MenuManagerParking>("MenuManagerParking")
      .Optional("MoreGamesURL", &MenuManagerParking::MoreGamesURL)
      .Optional("RateUsURL", &MenuManagerParking::RateUsURL)
      .Optional("LevelText", &MenuManagerParking::LevelText)
      .Operation("LoadGame", &MenuManagerParking::LoadGame)
      .Operation("Home", &MenuManagerParking::Home)
      .Operation("MoreGames", &MenuManagerParking::MoreGames)
      .Operation("RateUs", &MenuManagerParking::RateUs);
}

}  // namespace

// The entry point; a new parking-jam behaviour has to be added to one of these helpers to be
// registered through it.
void RegisterParkingJamTypes(engine::TypeRegistry& types) {
  RegisterBoard(types);
  RegisterLotPieces(types);
  RegisterMenus(types);
}
