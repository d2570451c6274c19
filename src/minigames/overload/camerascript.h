#pragma once

#include "platform/scene/Component.h"

// Marks the level's camera rig; no behaviour of its own.
class camerascript : public engine::Component {};
