#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Layer names become bits once, at first use: cameras test a bit per object, not a string.
// The first 31 names get their own bit; any later ones share the last.
uint32_t LayerBit(const std::string& layer);
// The mask a camera draws: every listed layer (empty: all) minus the excluded ones.
uint32_t LayerMaskOf(const std::vector<std::string>& layers,
                     const std::vector<std::string>& excluded);

}  // namespace engine
