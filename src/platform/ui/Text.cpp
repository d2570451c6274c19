/*
 * Checks the authored alignment in Awake and logs an unknown one with the object's path; the
 * string itself is left as it was.
 */
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace engine {

void Text::Awake() {
  if (alignment != "left" && alignment != "center" && alignment != "right") {
    log::Error(
        fmt::format("object \"{}\", Text.alignment: \"{}\" is not an alignment (expected \"left\", "
                    "\"center\" or \"right\"); centred",
                    gameObject().Path(), alignment));
  }
}

}  // namespace engine
