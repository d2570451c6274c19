/*
 * Builds the subsystems, hands them to the world as a table of service pointers, and drives them
 * frame by frame. Boot loads the first scene; after that, Frame feeds input, runs the world and
 * then lets input, the saving notice and audio catch up, while Render draws separately without
 * advancing the game. Scene loads are applied through the world's end-of-frame hook and then
 * prepared once each, by comparing load counts. Much of the order in construction and destruction
 * matters, because the subsystems hold references to one another.
 */
#include "platform/app/Engine.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "platform/app/DrivingFeed.h"
#include "platform/app/SavingNotice.h"
#include "platform/audio/AudioCommands.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/NullAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/console/EngineCommands.h"
#include "platform/input/Haptics.h"
#include "platform/input/Input.h"
#include "platform/input/InputCommands.h"
#include "platform/input/SdlInput.h"
#include "platform/log/Log.h"
#include "platform/navigation/Navigation.h"
#include "platform/net/NetworkWebFetch.h"
#include "platform/net/NullWebFetch.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/prefs/StoreSync.h"
#include "platform/prefs/SyncedPreferenceStore.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/OpenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderCommands.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleCommands.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {
namespace {

// Always yields a usable store: a refused or unreadable file falls back to memory, with the reason
// passed along in the store. An empty path also means memory, but with no reason, since nothing
// went wrong.
std::unique_ptr<PreferenceStore> OpenPreferences(const std::filesystem::path& file) {
  if (file.empty()) return std::make_unique<MemoryPreferenceStore>();
  StoreStorage storage = StorageForStore(file);
  if (storage.refused) {
    log::Error(
        fmt::format("preferences: {}; this run keeps them in memory only", *storage.refused));
    return std::make_unique<MemoryPreferenceStore>(
        fmt::format("saving is off for this run: {}", *storage.refused));
  }
  try {
    if (!storage.sync) return std::make_unique<SqlitePreferenceStore>(file);
    // The file is copied whole after writes: one file, no write-ahead log beside it.
    auto store =
        std::make_unique<SqlitePreferenceStore>(file, SqlitePreferenceStore::Journal::kRollback);
    return std::make_unique<SyncedPreferenceStore>(std::move(store), std::move(storage.sync));
  } catch (const std::exception& e) {
    // Nothing could be read, so nothing is lost yet; the run goes on in memory and the player
    // hears that this run's progress will not be kept.
    log::Error(fmt::format("preferences: {}; this run keeps them in memory only", e.what()));
    return std::make_unique<MemoryPreferenceStore>(
        fmt::format("saving is off for this run: {}", e.what()));
  }
}

// A phone sends the app to the background and back; a desktop window is minimised and restored.
std::optional<bool> AppPauseEvent(const SDL_Event& event) {
  if (event.type == SDL_APP_DIDENTERBACKGROUND) return true;
  if (event.type == SDL_APP_DIDENTERFOREGROUND) return false;
  if (event.type != SDL_WINDOWEVENT) return std::nullopt;
  if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) return true;
  if (event.window.event == SDL_WINDOWEVENT_RESTORED) return false;
  // Any other event leaves the pause state as it was, which is why the answer is optional and not
  // a plain bool.
  return std::nullopt;
}

// Tries the real output first, then the in-memory mix if asked for, then the silent twin. A failed
// device therefore still honours mix_in_memory, and the result is never null.
std::unique_ptr<Audio> OpenAudio(const EngineConfig& config, const ClipLibrary& clips) {
  if (config.sound) {
    if (auto mixer = SdlMixerAudio::Open(clips)) return mixer;
    log::Warn("sound: playing silently");
  }
  if (config.mix_in_memory) return std::make_unique<MixerAudio>(clips);
  return std::make_unique<NullAudio>(clips);
}

}  // namespace

// Members are initialised in the order the header declares them, not the order written here.
// config_ must stay first, because the others read it after the parameter has been moved from, and
// clips_ must stay ahead of audio_, which is opened on it.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(std::make_unique<Clock>()),
      device_(std::make_unique<SystemDevice>(config_.device)),
      prefs_(OpenPreferences(config_.prefs_file)),
      clips_(std::make_unique<ClipLibrary>()),
      audio_(OpenAudio(config_, *clips_)),
      physics_(std::make_unique<PhysicsWorld>()) {
  SeedRandom(20261222u);  // every run, and every test game, draws the same series
  Services services;
  services.clock = clock_.get();
  services.prefs = prefs_.get();
  services.device = device_.get();
  services.physics = physics_.get();
  services.audio = audio_.get();
  // The address is handed over, not the value, so a later SetSafeArea is seen through the same
  // pointer.
  services.safeArea = &safe_area_;
  models_ = std::make_unique<ModelLibrary>(config_.content_dir / "models");
  textures_ = std::make_unique<TextureLibrary>();
  renderer_ = OpenRenderer(config_.window);
  renderer_->render_scale().SetDeviceMemoryMB(device_->SystemMemoryMB());
  frame_builder_ = std::make_unique<FrameBuilder>(*models_, *textures_);
  frame_ = std::make_unique<RenderFrame>();
  services.renderer = renderer_.get();
  services.models = models_.get();
  services.textures = textures_.get();
  if (config_.network) {
    web_ = std::make_unique<NetworkWebFetch>();
  } else {
    web_ = std::make_unique<NullWebFetch>();
  }
  services.web = web_.get();
  services.game = config_.game.get();
  navigation_ = std::make_unique<Navigation>();
  services.navigation = navigation_.get();
  // The services set above must be in place before this line. Scenes and input are themselves
  // built on the world, so they can only be added to its services afterwards.
  world_ = std::make_unique<World>(services);
  saving_notice_ = std::make_unique<SavingNotice>(*prefs_, *world_);
  scenes_ = std::make_unique<SceneManager>(*world_, config_.content_dir);
  world_->mutable_services().scenes = scenes_.get();
  input_ = std::make_unique<Input>(*world_);
  LoadBindings();
  haptics_ = std::make_unique<NullHaptics>();
  world_->mutable_services().input = input_.get();
  world_->mutable_services().haptics = haptics_.get();
  world_->SetPhysicsStep([this] { physics_->Step(); });
  world_->SetEndOfFrameHook([this] { ApplySceneLoad(); });
  // Registration dereferences the console's subjects (input, audio, world), so it has to follow
  // their creation. Attaching the window comes last, since it replaces the haptics set above.
  RegisterCommands();
  AttachWindowInput();
}

namespace {

// The driving commands play frames of this engine.
class EngineDrivingHost final : public DrivingHost {
 public:
  explicit EngineDrivingHost(Engine& engine) : engine_(engine) {}
  World& world() override { return engine_.world(); }
  PhysicsWorld& physics() override { return engine_.physics(); }
  void RunFrames(long long count) override { engine_.RunFrames(count); }
  double frameSeconds() const override { return engine_.config().headless_frame; }
  bool QuitRequested() const override { return engine_.QuitRequested(); }

 private:
  Engine& engine_;
};

}  // namespace

// Each subsystem's commands get the pieces they read, never the engine itself.
void Engine::RegisterCommands() {
  RegisterEngineCommands(*this);
  RegisterVehicleCommands(console_, std::make_shared<EngineDrivingHost>(*this));
  // Haptics go in as a function because SetHaptics destroys the old object; a reference taken here
  // would dangle once a window is attached.
  RegisterInputCommands(console_, *input_, [this]() -> const Haptics& { return *haptics_; });
  RegisterAudioCommands(console_, *audio_, *world_,
                        [this](bool paused) { SetApplicationPaused(paused); });
  RegisterRenderCommands(
      console_,
      RenderCommandHost{
          .draw =
              [this] {
                // Drawing first makes the returned statistics those of a fresh frame.
                Render();
                return renderer_->stats();
              },
          .render_scale = [this]() -> RenderScale& { return renderer_->render_scale(); },
          .screenshot = [this](const std::filesystem::path& file) { return Screenshot(file); }});
}

Engine::~Engine() {
  // Behaviours may touch services while they are destroyed: the world goes first.
  saving_notice_.reset();
  world_.reset();
  // Flushing after the world is gone also covers preferences written by behaviours during their
  // destruction.
  if (prefs_) prefs_->Flush();
}

std::optional<std::string> Engine::Boot() {
  if (auto fault = scenes_->LoadTable()) {
    log::Error(*fault);
    return fault;
  }
  if (auto fault = scenes_->LoadScene(0)) return fault;
  // The load is applied at once, so the first call to Frame already runs in the scene and does not
  // wait for an end-of-frame hook.
  ApplySceneLoad();
  return std::nullopt;
}

// A new scene readies its navigation meshes before its first frame, while the loading screen
// still shows: no playing frame builds one.
void Engine::ApplySceneLoad() {
  scenes_->ApplyPending();
  PrepareNewScene();
}

// Loads applied elsewhere (the console's) are caught before the scene's first frame.
void Engine::PrepareNewScene() {
  // This runs both after a load is applied and at the start of each frame; the count makes the
  // second call for the same load do nothing. Timings are reset even when navigation is not
  // prepared.
  if (scenes_->loads() == prepared_loads_) return;
  prepared_loads_ = scenes_->loads();
  frames_in_scene_ = 0;
  first_frame_ = longest_frame_ = scene_frames_ = scene_game_seconds_ = 0.0;
  if (!config_.prepare_navigation) return;
  nav_report_ =
      PrepareSceneNavMeshes(*world_, NavBakePath(ActiveSceneFile()), SceneNavMeshSettings());
}

std::vector<NavMeshSettings> Engine::SceneNavMeshSettings() const {
  const NavMeshSettings scene = navigation_->settings();
  // Two meshes are described: the scene's own, and one derived from it with the autopilot's
  // default clearance. A change to that default changes which meshes get prepared.
  return {scene, Autopilot::MeshSettings(scene, AutopilotSettings{}.clearance)};
}

std::filesystem::path Engine::ActiveSceneFile() const {
  const SceneEntry* entry = scenes_->Find(scenes_->activeSceneIndex());
  return entry ? config_.content_dir / entry->file : std::filesystem::path{};
}

void Engine::Frame(double unscaled_dt, double real_dt) {
  PrepareNewScene();
  const double game_start = clock_->time();
  const auto start = std::chrono::steady_clock::now();
  input_->SetScreenSize(
      {static_cast<float>(renderer_->width()), static_cast<float>(renderer_->height())});
  // Driving input is fed before the world runs, so vehicles act on this frame's controls. A scene
  // without a vehicle kit skips it.
  if (VehicleKit* kit = world_->services().vehicles) FeedDriving(*input_, kit->input);
  web_->Poll();
  world_->Frame(unscaled_dt, real_dt);
  // Input closes its frame only after the world has had its chance to read it.
  input_->EndFrame();
  saving_notice_->Update(real_dt);
  audio_->Advance(real_dt);
  // The scene's first frame wakes everything at once (Start of every behaviour): not counted.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (frames_in_scene_++ == 0) {
    first_frame_ = scenes_->wakeSeconds() + seconds;
  } else {
    longest_frame_ = std::max(longest_frame_, seconds);
    scene_frames_ += seconds;
    // Adds what the game clock really moved, not unscaled_dt, so the total stays in game time.
    scene_game_seconds_ += clock_->time() - game_start;
  }
}

void Engine::RunFrames(long long count) {
  for (long long i = 0; i < count && !QuitRequested(); ++i) {
    // The same fixed length serves as game and wall-clock time, so results don't depend on the
    // machine's speed: 120 frames at 1/60 s make two seconds. Quitting is checked before each
    // frame, and a count of zero or less runs none.
    Frame(config_.headless_frame, config_.headless_frame);
  }
}

void Engine::Render() {
  frame_builder_->Build(*world_, renderer_->width(), renderer_->height(), *frame_);
  renderer_->Draw(*frame_);
}

std::optional<std::string> Engine::Screenshot(const std::filesystem::path& file) {
  Render();
  const Image image = renderer_->ReadFrame();
  if (image.rgba.empty()) {
    return "screenshot: the " + std::string(renderer_->name()) +
           " renderer has no pixels (run with a window, or SDL_VIDEODRIVER=offscreen and "
           "--screenshot)";
  }
  return WritePng(file, image);
}

bool Engine::QuitRequested() const { return device_->QuitRequested(); }

void Engine::SetHaptics(std::unique_ptr<Haptics> haptics) {
  haptics_ = std::move(haptics);
  // The assignment above destroyed the previous haptics, so the world's pointer must be replaced
  // right away.
  world_->mutable_services().haptics = haptics_.get();
}

void Engine::HandleEvent(const SDL_Event& event) {
  // Input sees every event, including those that also pause or resume the app. Without a GL window
  // there is no input layer, but pausing still works.
  if (sdl_input_) sdl_input_->Handle(event);
  if (auto paused = AppPauseEvent(event)) SetApplicationPaused(*paused);
}

void Engine::AttachWindowInput() {
  // Any renderer other than "gl" leaves the engine without window input, motor or canvases. If
  // only the canvases fail, the fault is logged and input and haptics stay attached.
  if (!config_.window || std::string(renderer_->name()) != "gl") return;
  sdl_input_ = std::make_unique<SdlInput>(*input_);
  SetHaptics(std::make_unique<SdlHaptics>(*sdl_input_));
  std::string fault;
  canvases_ = CanvasRenderer::Create(fault);
  if (!canvases_) {
    log::Error(fault);
    return;
  }
  renderer_->AddOverlay("canvases",
                        [this](int width, int height) { canvases_->Draw(*world_, width, height); });
}

void Engine::LoadBindings() {
  BindingsLoad load = LoadKeyBindings(config_.content_dir / "input" / "bindings.json");
  if (load.fault) log::Error(*load.fault);
  // The bindings are installed even after a fault, so input gets whatever the loader returned with
  // it.
  input_->SetBindings(std::move(load.bindings));
}

// Window events, the page's hooks and the audio console commands all pause through here.
void Engine::SetApplicationPaused(bool paused) { world_->SetApplicationPaused(paused); }

}  // namespace engine
