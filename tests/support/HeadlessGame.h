#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Engine.h"

// A headless game as the automation console sees it: fresh statics (a new "process"), an
// in-memory store unless a file is given, the project's content, online, 2048 MB of memory.
class HeadlessGame {
 public:
  explicit HeadlessGame(engine::EngineConfig config = DefaultConfig());

  static engine::EngineConfig DefaultConfig();

  // Runs one console line and returns the reply as the console prints it.
  std::string Run(const std::string& line);
  // Runs one console line and fails the test unless the reply starts with "ok".
  std::string Ok(const std::string& line);

  engine::Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

std::filesystem::path ContentDir();
