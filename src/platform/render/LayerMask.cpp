/*
 * Hands out layer bits in order of first use and combines them into camera masks.
 */
#include "platform/render/LayerMask.h"

#include <map>

namespace engine {

uint32_t LayerBit(const std::string& layer) {
  static std::map<std::string, uint32_t, std::less<>> bits;
  if (auto found = bits.find(layer); found != bits.end()) return found->second;
  // The first name gets bit 0, the 32nd and every later one bit 31.
  const auto index = static_cast<uint32_t>(std::min<size_t>(bits.size(), 31));
  return bits[layer] = 1u << index;
}

uint32_t LayerMaskOf(const std::vector<std::string>& layers,
                     const std::vector<std::string>& excluded) {
  uint32_t mask = layers.empty() ? ~0u : 0u;
  for (const std::string& layer : layers) mask |= LayerBit(layer);
  // Exclusions come last, so a layer in both lists is not drawn.
  for (const std::string& layer : excluded) mask &= ~LayerBit(layer);
  return mask;
}

}  // namespace engine
