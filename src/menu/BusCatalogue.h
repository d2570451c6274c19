#pragma once

#include <array>

#include "core/PrefKeys.h"

// The garage's seven buses: coin price and the fill of the four rating bars, by bus index.
namespace bus_catalogue {

inline constexpr int kBusCount = prefs::kBusCount;
inline constexpr std::array<int, kBusCount> kPrice = {0, 3000, 4000, 5000, 6500, 9000, 12000};
inline constexpr std::array<std::array<float, 4>, kBusCount> kSpecs = {{
    {0.2f, 0.4f, 0.3f, 0.2f},
    {0.4f, 0.5f, 0.5f, 0.6f},
    {0.5f, 0.6f, 0.7f, 0.7f},
    {0.6f, 0.7f, 0.7f, 0.8f},
    {0.7f, 0.7f, 0.8f, 0.9f},
    {0.8f, 0.8f, 0.9f, 0.9f},
    {1.0f, 1.0f, 1.0f, 1.0f},
}};

inline bool IsBus(int index) { return index >= 0 && index < kBusCount; }

}  // namespace bus_catalogue
