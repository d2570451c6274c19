/*
 * Drives a game through its console for tests. The constructor resets shared state before building
 * the engine, so each game starts fresh. The helpers send their lines through Run, and Ok adds a
 * test expectation on the reply.
 */
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <cmath>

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
  engine::Types().ResetStatics();
  engine::log::ClearRecent();
  services_ = std::const_pointer_cast<BusGameServices>(
      std::dynamic_pointer_cast<const BusGameServices>(config.game));
  // Must precede the move below: a config without BusGameServices gets new ones, and services_
  // shares that object with the engine.
  if (!services_) config.game = services_ = MakeGameServices(config);
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  RegisterGameCommands(*engine_);
}

std::string HeadlessGame::Run(const std::string& line) {
  auto reply = engine_->console().Execute(line);
  return reply ? reply->Format() : "";
}

void HeadlessGame::PassSplash() {
  Ok("advance 5.2");  // the ad, if one came, is up from 5.1 s
  Run("ads close");   // answers an error when none is on screen
  Ok("advance 1.9");  // the menu at 6 s, and its first second
}

void HeadlessGame::PlayClosingAds(double seconds) {
  // Rounded, not truncated, so a quotient of 59.9999 still plays 60 frames.
  const long long frames = std::llround(seconds / engine_->config().headless_frame);
  for (long long frame = 0; frame < frames; ++frame) {
    Ok("frames 1");
    const std::string state = Run("ads state");
    // An error reply passes both tests too, hence the "ok " check below.
    const bool interstitial = state.rfind("ok none", 0) != 0 && state.rfind("ok rewarded", 0) != 0;
    if (interstitial && state.rfind("ok ", 0) == 0) Ok("ads finish");
  }
}

std::string HeadlessGame::Ok(const std::string& line) {
  const std::string reply = Run(line);
  // An empty reply fails too; the test records it and carries on.
  EXPECT_EQ(reply.rfind("ok", 0), 0u) << line << " -> " << reply;
  return reply;
}
