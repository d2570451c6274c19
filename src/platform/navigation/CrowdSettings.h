#pragma once

#include <DetourCrowd.h>

#include "platform/navigation/CrowdAgentData.h"

namespace engine {

// dtCrowd::init gives every avoidance slot one setting: this sets them low to high quality
// (sampling divs, rings, depth), as Detour's own demo does.
void SetCrowdAvoidance(dtCrowd& crowd);

// An agent's settings as Detour's crowd takes them: its avoidance slot, anticipated turns, path
// optimisation and separation.
dtCrowdAgentParams ToDetourAgent(const CrowdAgentParams& params);

}  // namespace engine
