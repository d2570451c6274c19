#pragma once

#include <cstdint>

#include "platform/render/Image.h"

namespace engine {

// Pixels the renderer can sample; the id keys the GPU copy.
struct Texture {
  uint64_t id = 0;
  Image image;
};

}  // namespace engine
