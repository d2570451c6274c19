/*
 * Hooks the level bot's step callback to feed one running hash, then returns it with the bot's
 * result.
 */
#include "bots/HashedPlay.h"

#include "bots/LevelBot.h"
#include "platform/app/Engine.h"
#include "platform/physics/StateHash.h"
#include "platform/time/Clock.h"

HashedPlay PlayHashed(engine::Engine& game, GameMode mode, int level, std::ostream& out) {
  engine::StateHash hash;
  HashedPlay played;
  LevelBot bot(game, out);
  // Assigned before Play, or no step would be counted.
  bot.onStep = [&](const std::string& step) {
    hash.Add(step);
    hash.Add(game.clock().time());
    hash.AddBodies(game.world());
    ++played.steps;
  };
  played.result = bot.Play(mode, level);
  played.hash = hash.Hex();
  return played;
}
