#pragma once

#include <string>

#include "core/GameMode.h"

// The path of a city level's root object in the city scene ("PickDropLevels/Level 3"): the
// levelled modes by level, the race and the free drive their one root each. Its goals are its
// children "Board Passengers Trigger", "Board Passengers Trigger 2" and "Finish".
std::string CityLevelRoot(GameMode mode, int level);
