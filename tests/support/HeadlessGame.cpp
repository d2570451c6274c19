/*
 * Drives an engine through its console: a line goes to Execute, and its formatted reply comes back
 * as text, empty when the console gives none.
 */
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "support/HeadlessPhoneConfig.h"

std::filesystem::path ContentDir() { return BUSGAME_CONTENT_DIR; }

engine::EngineConfig HeadlessGame::DefaultConfig() {
  return HeadlessPhoneConfig(ContentDir(), "Test Phone");
}

HeadlessGame::HeadlessGame(engine::EngineConfig config) {
  RegisterGameTypes(engine::Types());
  // Done before the engine is built, so state left by an earlier game in this process does not
  // reach it.
  engine::Types().ResetStatics();
  engine::log::ClearRecent();
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  RegisterGameCommands(*engine_);
}

std::string HeadlessGame::Run(const std::string& line) {
  auto reply = engine_->console().Execute(line);
  return reply ? reply->Format() : "";
}

std::string HeadlessGame::Ok(const std::string& line) {
  const std::string reply = Run(line);
  // EXPECT marks the test failed but lets it run on.
  EXPECT_EQ(reply.rfind("ok", 0), 0u) << line << " -> " << reply;
  return reply;
}
