/*
 * Tells a type registry about the behaviours of the overload mini-game, so that scene files can
 * refer to them and to their members by string. RegisterOverloadTypes is the way in; it passes the
 * same registry to three helpers in the unnamed namespace, for the pick-up levels, the drop level
 * and the pieces around them. Registrations tie strings to member pointers, and some add a reset
 * of static members to run at process start. Nothing is kept here: the whole effect is in the
 * registry handed in.
 */
#include "minigames/overload/OverloadTypes.h"

#include "minigames/overload/BackToMenu.h"
#include "minigames/overload/Gamemanager.h"
#include "minigames/overload/LossNotice.h"
#include "minigames/overload/SeatsLeft.h"
#include "minigames/overload/airportplayerscript.h"
#include "minigames/overload/audio.h"
#include "minigames/overload/camerascript.h"
#include "minigames/overload/dropmanager.h"
#include "minigames/overload/dropplayer.h"
#include "minigames/overload/explode.h"
#include "minigames/overload/ladders.h"
#include "minigames/overload/levelloader.h"
#include "minigames/overload/levelmanager.h"
#include "minigames/overload/movecar.h"
#include "minigames/overload/playerscript.h"
#include "minigames/overload/sampletry.h"
#include "minigames/overload/vehicle.h"
#include "minigames/overload/winanim.h"
#include "platform/scene/TypeRegistry.h"

namespace {

// Members that a scene sets go through Optional, members the code works out while it runs go
// through State. In explode, for example, radius, force and boom are authored, while thrown counts
// the bodies pushed. A string has to keep its spelling when the C++ member is renamed, since scene
// files refer to the string.
void RegisterPickup(engine::TypeRegistry& types) {
  // Instance, menubool and menuno are static members, so they are registered apart from the
  // members each object has for itself. Instance is also the pointer through which SeatsLeft reads
  // the level.
  types.Register<Gamemanager>("Gamemanager")
      .Optional("explodebool", &Gamemanager::explodebool)
      .Optional("exploedeffect", &Gamemanager::exploedeffect)
      .Optional("winningpeople", &Gamemanager::winningpeople)
      .Optional("nameseffect", &Gamemanager::nameseffect)
      .Optional("busmat", &Gamemanager::busmat)
      .Optional("airplanepeople", &Gamemanager::airplanepeople)
      .Optional("startsound", &Gamemanager::startsound)
      .Optional("endsound", &Gamemanager::endsound)
      .State("buslist", &Gamemanager::buslist)
      .State("peoplelist", &Gamemanager::peoplelist)
      .State("count", &Gamemanager::count)
      .State("i", &Gamemanager::i)
      .State("movebus", &Gamemanager::movebus)
      .State("movepeople", &Gamemanager::movepeople)
      .State("peoplereached", &Gamemanager::peoplereached)
      .State("createexplosion", &Gamemanager::createexplosion)
      .State("buscount", &Gamemanager::buscount)
      .State("levelno", &Gamemanager::levelno)
      .State("lastrating", &Gamemanager::lastrating)
      .State("lastcount", &Gamemanager::lastcount)
      .State("overflow", &Gamemanager::overflow)
      .State("ratings", &Gamemanager::ratings)
      .State("crowd", &Gamemanager::crowd)
      .State("won", &Gamemanager::won)
      .State("lost", &Gamemanager::lost)
      .Instance("Instance", &Gamemanager::Instance)
      .Static("menubool", &Gamemanager::menubool)
      .Static("menuno", &Gamemanager::menuno)
      .OnProcessStart([] {
        // Loading a scene leaves static members as they were, so they need a reset of their own.
        // levelmanager::nextlevel clears menubool between levels, but it does not touch menuno.
        Gamemanager::menubool = false;
        Gamemanager::menuno = 0;
      })
      .Operation("menu", &Gamemanager::menu)
      .Operation("HomeButton", &Gamemanager::HomeButton)
      .Operation("nextlevelmethod", &Gamemanager::nextlevelmethod)
      .Operation("retry", &Gamemanager::retry)
      .Operation("winpanelmethod", &Gamemanager::winpanelmethod)
      .Operation("destroypeople", &Gamemanager::destroypeople)
      .Operation("displayinfo", &Gamemanager::displayinfo)
      .Operation("moveplayermethod", &Gamemanager::moveplayermethod)
      .Operation("explodeeffect", &Gamemanager::explodeeffect);
  // The walking speed counts as state here because it starts from kSpeed, whereas sampletry and
  // ladders have an authored one.
  types.Register<playerscript>("playerscript")
      .Optional("movepos", &playerscript::movepos)
      .State("orgpsobool", &playerscript::orgpsobool)
      .State("lastpos", &playerscript::lastpos)
      .State("speed", &playerscript::speed)
      .State("movelastpos", &playerscript::movelastpos)
      .State("active", &playerscript::active)
      .State("count", &playerscript::count)
      .State("spawn", &playerscript::spawn);
  types.Register<explode>("explode")
      .Optional("radius", &explode::radius)
      .Optional("force", &explode::force)
      .Optional("boom", &explode::boom)
      .State("thrown", &explode::thrown)
      .Operation("explodeeffect", &explode::explodeeffect)
      .Operation("reload", &explode::reload);
  types.Register<ladders>("ladders").Optional("speed", &ladders::speed);
  // The seat reference lastpos has no entry, unlike the one in playerscript, so it cannot be
  // looked up by name.
  types.Register<sampletry>("sampletry")
      .Optional("movepos", &sampletry::movepos)
      .Optional("speed", &sampletry::speed)
      .State("movelastpos", &sampletry::movelastpos);
  // This type and the next are bare markers without members, but they still need an entry for a
  // scene file to name them.
  types.Register<camerascript>("camerascript");
  types.Register<airportplayerscript>("airportplayerscript");
}

// The cars that cross the drop level's road are not here: movecar and vehicle are registered in
// RegisterShared.
void RegisterDrop(engine::TypeRegistry& types) {
  // droppeopletemplate is the one member registered with Field instead of Optional. The pointer
  // calls does for this class what Instance does for Gamemanager. PassengerHit, the seat list and
  // the doors have no entry, so they are reached from C++ and not by name.
  types.Register<dropmanager>("dropmanager")
      .Field("droppeopletemplate", &dropmanager::droppeopletemplate)
      .Optional("winningpeople", &dropmanager::winningpeople)
      .Optional("effect", &dropmanager::effect)
      .Optional("startsound", &dropmanager::startsound)
      .Optional("endsound", &dropmanager::endsound)
      .Optional("speed", &dropmanager::speed)
      .State("levelno", &dropmanager::levelno)
      .State("buslist", &dropmanager::buslist)
      .State("movebus", &dropmanager::movebus)
      .State("movepos", &dropmanager::movepos)
      .State("lastpos", &dropmanager::lastpos)
      .State("buscount", &dropmanager::buscount)
      .State("hit", &dropmanager::hit)
      .State("won", &dropmanager::won)
      .Instance("calls", &dropmanager::calls)
      .Operation("menu", &dropmanager::menu)
      .Operation("HomeButton", &dropmanager::HomeButton)
      .Operation("displayinfo", &dropmanager::displayinfo)
      .Operation("closedoors", &dropmanager::closedoors)
      .Operation("retry", &dropmanager::retry);
  // sped and Force are left out because they are fixed by the design, so a scene has no name to
  // set them by.
  types.Register<dropplayer>("dropplayer")
      .State("move", &dropplayer::move)
      .State("movefirstpos", &dropplayer::movefirstpos)
      .State("out", &dropplayer::out)
      .Operation("collsmethod", &dropplayer::collsmethod)
      .Operation("stop", &dropplayer::stop);
}

// SeatsLeft is registered here although it reads only Gamemanager; in a level without one its
// panel stays hidden.
void RegisterShared(engine::TypeRegistry& types) {
  // opened is -1 before the first request and also after one that failed, so the value alone does
  // not tell the two apart.
  types.Register<levelloader>("levelloader")
      .Optional("endpanel", &levelloader::endpanel)
      .State("levelno", &levelloader::levelno)
      .State("opened", &levelloader::opened)
      .Operation("playagain", &levelloader::playagain)
      .Operation("home", &levelloader::home);
  types.Register<levelmanager>("levelmanager")
      .Optional("ppURL", &levelmanager::ppURL)
      .State("levelno", &levelmanager::levelno)
      .Operation("nextlevel", &levelmanager::nextlevel)
      .Operation("menu", &levelmanager::menu)
      .Operation("pp", &levelmanager::pp);
  // timer is authored but also changes during play: Start copies it to totaltime and Update counts
  // it down. With 3 authored, totaltime stays 3 while timer runs from 3 to below 0 and back.
  types.Register<movecar>("movecar")
      .Optional("cars", &movecar::cars)
      .Optional("timer", &movecar::timer)
      .State("totaltime", &movecar::totaltime)
      .State("spawned", &movecar::spawned);
  types.Register<vehicle>("vehicle").Optional("speed", &vehicle::speed);
  types.Register<winanim>("winanim").Optional("speed", &winanim::speed);
  types.Register<BackToMenu>("BackToMenu");
  types.Register<SeatsLeft>("SeatsLeft")
      .Optional("panel", &SeatsLeft::panel)
      .Optional("label", &SeatsLeft::label);
  // last is static and outlives the scene that set it, so it is put back to its default value at
  // process start.
  types.Register<LossNotice>("LossNotice")
      .Optional("panel", &LossNotice::panel)
      .Optional("label", &LossNotice::label)
      .OnProcessStart([] { LossNotice::last = {}; });
  types.Register<audio>("audio").Instance("instance", &audio::instance).OnProcessStart([] {
    // The first audio object lives on through later levels; clearing the pointer keeps it from
    // naming an object of an earlier run.
    audio::instance = nullptr;
  });
}

}  // namespace

// A new behaviour needs its header included above and an entry in one of these helpers. They
// register different types, so none of them builds on another.
void RegisterOverloadTypes(engine::TypeRegistry& types) {
  RegisterPickup(types);
  RegisterDrop(types);
  RegisterShared(types);
}
