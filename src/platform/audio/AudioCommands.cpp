/*
 * Answers two console commands about sound: one reports the mix and the objects behind its voices,
 * the other reads or switches the app's background state. The lambdas registered at the bottom
 * keep references to the audio service and the world, so each call describes that moment. A switch
 * goes out through the callback, while the state is read back from the world, so asking and
 * setting take different paths.
 */
#include "platform/audio/AudioCommands.h"

#include <fmt/format.h>

#include "platform/audio/Audio.h"
#include "platform/console/Console.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

using Reply = ConsoleReply;

// A voice carries only the id of its object and may outlast it, so an id the world no longer
// resolves gets a label of its own, apart from 0, which names no object.
std::string SourceName(const World& world, uint64_t source) {
  if (source == 0) return "(no object)";
  const GameObject* object = world.Resolve(source);
  return object ? object->Path() : "(destroyed object)";
}

std::string VoiceLine(const World& world, const VoiceInfo& voice) {
  return fmt::format("{} {} volume {}{}{}", voice.clip, SourceName(world, voice.source),
                     voice.volume, voice.loop ? " loop" : "", voice.paused ? " paused" : "");
}

// "ok horn radio1" (audible clips, sorted; "none" in silence), then a line per live voice.
Reply Sounds(const Audio& audio, const World& world) {
  std::string audible;
  for (const std::string& clip : audio.AudibleClips())
    audible += (audible.empty() ? "" : " ") + clip;
  Reply reply = Reply::Ok(audible.empty() ? "none" : audible);
  reply.lines.push_back(fmt::format("listener volume {}{}", audio.ListenerVolume(),
                                    audio.AllPaused() ? ", all paused" : ""));
  for (const VoiceInfo& voice : audio.Voices()) {
    reply.lines.push_back(VoiceLine(world, voice));
  }
  return reply;
}

// Bare: "ok on" while the app is in the background ("off" otherwise), then the game time, which
// stands still meanwhile.
Reply AppPauseState(const World& world) {
  Reply reply = Reply::Ok(world.applicationPaused() ? "on" : "off");
  // A world without a clock still answers on or off, just without the game time.
  if (const Clock* clock = world.services().clock) {
    reply.lines.push_back(fmt::format("game time {:.3f} s", clock->time()));
  }
  return reply;
}

Reply AppPause(const std::function<void(bool)>& set_app_paused, const World& world,
               const std::string& args) {
  if (args.empty()) return AppPauseState(world);
  // The match is exact: "ON" is an error, and the app's state stays as it was.
  if (args != "on" && args != "off") return Reply::Error("app-pause: expected on or off");
  set_app_paused(args == "on");
  return Reply::Ok();
}

}  // namespace

void RegisterAudioCommands(Console& console, const Audio& audio, const World& world,
                           std::function<void(bool)> set_app_paused) {
  console.Register("sounds", "sounds",
                   [&audio, &world](const std::string&) { return Sounds(audio, world); });
  console.Register("app-pause", "app-pause [on|off]",
                   [set_app_paused = std::move(set_app_paused), &world](const std::string& args) {
                     return AppPause(set_app_paused, world, args);
                   });
}

}  // namespace engine
