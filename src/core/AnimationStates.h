#pragma once

// Animator state names shared by authored panels and objects. Code names a state only through
// these constants.
namespace states {

inline constexpr const char* MenuOn = "Menu On";  // a panel slides or fades in
inline constexpr const char* MenuOff = "Menu Off";
inline constexpr const char* OverlayOn = "Overlay On";  // the full-screen fade goes black
inline constexpr const char* OverlayOff = "Overlay Off";
inline constexpr const char* LoadingBar = "Loading Bar";
inline constexpr const char* Open = "open";               // the bus door
inline constexpr const char* Walk = "walk";               // passengers and walkers
inline constexpr const char* GasStation = "Gas Station";  // the second stop's reveal
inline constexpr const char* BorderFlash = "Flash";       // the fun HUD's green or blue border

}  // namespace states
