#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace engine {

// Values the command line (or a test) forces instead of asking the machine.
struct DeviceOverrides {
  std::optional<int> memory_mb;
  std::optional<std::string> model;
  std::optional<bool> online;
  // When false, OpenURL only logs the address it would open (headless runs and tests).
  bool launch_browser = true;
};

// The device the game runs on: what the machine (platform/device/Machine.h) says, with the
// overrides of the command line or a test on top, and addresses checked before they open.
class SystemDevice final : public Device {
 public:
  explicit SystemDevice(DeviceOverrides overrides = {});

  int SystemMemoryMB() const override;
  std::string DeviceModel() const override;
  bool InternetReachable() const override;
  int TargetFrameRate() const override { return target_frame_rate_; }
  void SetTargetFrameRate(int fps) override;
  void Quit() override;
  bool QuitRequested() const override { return quit_requested_; }
  void Vibrate() override;
  void OpenURL(const std::string& url) override;

  // Test and console hooks: change what the device reports while the game runs.
  void SetMemoryMB(int mb) { overrides_.memory_mb = mb; }
  void SetModel(std::string model) { overrides_.model = std::move(model); }
  void SetOnline(bool online) { overrides_.online = online; }

  int vibrations() const { return vibrations_; }
  // Addresses accepted by OpenURL, in order.
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }

 private:
  DeviceOverrides overrides_;
  int target_frame_rate_ = -1;
  bool quit_requested_ = false;
  int vibrations_ = 0;
  std::vector<std::string> opened_urls_;
};

// True for an absolute http:// or https:// address with a host and no control characters.
bool IsOpenableUrl(const std::string& url);

}  // namespace engine
