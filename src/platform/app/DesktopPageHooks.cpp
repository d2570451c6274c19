#include "platform/app/PageHooks.h"

namespace engine {

void ExposeEngineToPage(Engine& /*engine*/) {}

}  // namespace engine
