#include "platform/console/PageConsole.h"

namespace engine {

void ExposeConsoleToPage(Console& /*console*/) {}

}  // namespace engine
