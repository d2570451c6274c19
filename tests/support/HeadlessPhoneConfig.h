#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "platform/app/Engine.h"

// The engine set-up of a headless run for the tests and the benchmarks: the content in
// `content_dir`, online, a 2048 MB phone named `model` that opens no browser.
inline engine::EngineConfig HeadlessPhoneConfig(std::filesystem::path content_dir,
                                                std::string model) {
  engine::EngineConfig config;
  config.content_dir = std::move(content_dir);
  config.device.online = true;
  config.device.memory_mb = 2048;
  config.device.model = std::move(model);
  config.device.launch_browser = false;
  return config;
}
