#pragma once

#include "platform/scene/Component.h"

// Marks a traffic object. Carries nothing; nothing reads it.
class TrafficData : public engine::Component {};
