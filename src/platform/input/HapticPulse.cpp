/*
 * Forwards a pulse to the haptics service when one is set.
 */
#include "platform/input/HapticPulse.h"

#include "platform/input/Haptics.h"

namespace engine {

void HapticPulse::MediumImpact() {
  if (Haptics* haptics = services().haptics) haptics->MediumImpact();
}

}  // namespace engine
