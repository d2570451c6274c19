#pragma once

// A trial bus granted by a video: while set, the fun scene drives the bus stored under
// "SelectedBusTry" instead of the owned one. Set by the garage's reward, false in every new menu
// controller and at each start, cleared by the fun scene's home and retry. One flag for the
// process, so the fun scene reads it without reaching into the menu.
namespace trial_bus {

inline bool IsOnce = false;

}  // namespace trial_bus
