#pragma once

#include "platform/scene/Component.h"

// Marks the filler passengers that arrive seated; no behaviour of its own.
class airportplayerscript : public engine::Component {};
