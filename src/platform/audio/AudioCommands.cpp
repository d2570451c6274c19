#include "platform/audio/AudioCommands.h"

#include <fmt/format.h>

#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

using Reply = ConsoleReply;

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
Reply Sounds(Engine& engine) {
  const Audio& audio = engine.audio();
  std::string audible;
  for (const std::string& clip : audio.AudibleClips())
    audible += (audible.empty() ? "" : " ") + clip;
  Reply reply = Reply::Ok(audible.empty() ? "none" : audible);
  reply.lines.push_back(fmt::format("listener volume {}{}", audio.ListenerVolume(),
                                    audio.AllPaused() ? ", all paused" : ""));
  for (const VoiceInfo& voice : audio.Voices()) {
    reply.lines.push_back(VoiceLine(engine.world(), voice));
  }
  return reply;
}

Reply AppPause(Engine& engine, const std::string& args) {
  if (args != "on" && args != "off") return Reply::Error("app-pause: expected on or off");
  engine.SetApplicationPaused(args == "on");
  return Reply::Ok();
}

}  // namespace

void RegisterAudioCommands(Engine& engine) {
  engine.console().Register("sounds", "sounds",
                            [&engine](const std::string&) { return Sounds(engine); });
  engine.console().Register("app-pause", "app-pause on|off",
                            [&engine](const std::string& args) { return AppPause(engine, args); });
}

}  // namespace engine
