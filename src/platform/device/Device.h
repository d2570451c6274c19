#pragma once

#include <string>

namespace engine {

// What the game asks of the phone or desktop it runs on.
class Device {
 public:
  virtual ~Device() = default;

  virtual int SystemMemoryMB() const = 0;
  virtual std::string DeviceModel() const = 0;
  virtual bool InternetReachable() const = 0;

  // Frames per second the main loop aims for; -1 means "as fast as vsync allows".
  virtual int TargetFrameRate() const = 0;
  virtual void SetTargetFrameRate(int fps) = 0;

  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
  virtual void Vibrate() = 0;
  // Opens an outside http or https address in the system browser. Anything else is refused and
  // logged; the address never reaches a shell.
  virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace engine
