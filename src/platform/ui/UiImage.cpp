/*
 * Checks the authored sprite and fill direction in Awake and logs each unknown value with the
 * object's path. The two checks are independent, so one image can report both, and the strings are
 * left unchanged.
 */
#include "platform/ui/UiImage.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace engine {

void UiImage::Awake() {
  if (sprite != "" && sprite != "rounded" && sprite != "circle" && sprite != "gradient") {
    log::Error(fmt::format(
        "object \"{}\", Image.sprite: \"{}\" is not a sprite (expected \"\", \"rounded\", "
        "\"circle\" or \"gradient\"); drawn as a rectangle",
        gameObject().Path(), sprite));
  }
  if (fillDirection != "horizontal" && fillDirection != "vertical") {
    log::Error(fmt::format(
        "object \"{}\", Image.fillDirection: \"{}\" is not a direction (expected \"horizontal\" "
        "or \"vertical\"); filled horizontally",
        gameObject().Path(), fillDirection));
  }
}

}  // namespace engine
