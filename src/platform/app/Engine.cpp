#include "platform/app/Engine.h"

#include <fmt/format.h>

#include "platform/console/EngineCommands.h"
#include "platform/log/Log.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore> OpenPreferences(const std::filesystem::path& file) {
  if (file.empty()) return std::make_unique<MemoryPreferenceStore>();
  try {
    return std::make_unique<SqlitePreferenceStore>(file);
  } catch (const std::exception& e) {
    // Progress is never at risk here: nothing was read or written. The run goes on in memory.
    log::Error(fmt::format("preferences: {}; this run keeps them in memory only", e.what()));
    return std::make_unique<MemoryPreferenceStore>();
  }
}

}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(std::make_unique<Clock>()),
      device_(std::make_unique<SystemDevice>(config_.device)),
      prefs_(OpenPreferences(config_.prefs_file)),
      physics_(std::make_unique<PhysicsWorld>()) {
  Services services;
  services.clock = clock_.get();
  services.prefs = prefs_.get();
  services.device = device_.get();
  services.physics = physics_.get();
  navigation_ = std::make_unique<Navigation>();
  services.navigation = navigation_.get();
  world_ = std::make_unique<World>(services);
  scenes_ = std::make_unique<SceneManager>(*world_, config_.content_dir);
  world_->mutable_services().scenes = scenes_.get();
  world_->SetPhysicsStep([this] { physics_->Step(); });
  world_->SetEndOfFrameHook([this] { scenes_->ApplyPending(); });
  RegisterEngineCommands(*this);
}

Engine::~Engine() {
  // Behaviours may touch services while they are destroyed: the world goes first.
  world_.reset();
  if (prefs_) prefs_->Flush();
}

std::optional<std::string> Engine::Boot() {
  if (auto fault = scenes_->LoadTable()) {
    log::Error(*fault);
    return fault;
  }
  if (auto fault = scenes_->LoadScene(0)) return fault;
  scenes_->ApplyPending();
  return std::nullopt;
}

void Engine::Frame(double unscaled_dt, double real_dt) { world_->Frame(unscaled_dt, real_dt); }

void Engine::RunFrames(long long count) {
  for (long long i = 0; i < count && !QuitRequested(); ++i) {
    Frame(config_.headless_frame, config_.headless_frame);
  }
}

bool Engine::QuitRequested() const { return device_->QuitRequested(); }

}  // namespace engine
