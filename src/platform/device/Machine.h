#pragma once

#include <optional>
#include <string>

// What the machine under the game says of itself: one twin for the desktop (DesktopMachine.cpp)
// and one for the browser (BrowserMachine.cpp). SystemDevice puts overrides and checks on top.
namespace engine::machine {

// Memory the game may count on, in MB; nothing when the system will not say.
std::optional<int> MemoryMB();
// A name of the device; never empty.
std::string Model();
// Whether the device looks connected to a network.
bool NetworkReachable();
// Opens an address the caller has checked (an absolute http or https link) in the browser.
void OpenInBrowser(const std::string& url);
// Runs the phone's vibration motor for `milliseconds`; false where there is none to run (the
// desktop, a browser that cannot).
bool Vibrate(int milliseconds);

}  // namespace engine::machine
