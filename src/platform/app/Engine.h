#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/Console.h"
#include "platform/device/SystemDevice.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/ui/SafeArea.h"

union SDL_Event;

namespace engine {

class Audio;
class ClipLibrary;
class CanvasRenderer;
class Clock;
class Haptics;
class Input;
class SdlInput;
class FrameBuilder;
class GameServices;
class ModelLibrary;
class Renderer;
class SdlWindow;
class TextureLibrary;
class WebFetch;
struct RenderFrame;
class Navigation;
class PhysicsWorld;
class PreferenceStore;
class SavingNotice;
class SceneManager;
class World;

struct EngineConfig {
  std::filesystem::path content_dir = "content";
  // The preference store file; empty keeps preferences in memory (tests).
  std::filesystem::path prefs_file;
  DeviceOverrides device;
  // Length of a headless frame, unscaled seconds.
  double headless_frame = 1.0 / 60.0;
  // Play through SDL2_mixer (SDL_AUDIODRIVER picks the output); false, or no device, keeps the
  // silent twin that still tracks what would be heard.
  bool sound = false;
  // Without a device, mix in memory instead of keeping the silent twin (tests listen to the
  // mix on the game's clock through MixerAudio::Capture).
  bool mix_in_memory = false;
  // The window to draw into (the GL renderer); none draws with the null twin, which only counts.
  SdlWindow* window = nullptr;
  // Fetch addresses over the network (libcurl); false keeps the offline twin, where every
  // fetch fails as with no connection.
  bool network = false;
  // Every scene load readies the scene's navigation meshes (baked, else built) before its first
  // frame; the bake tool turns it off to build them itself.
  bool prepare_navigation = true;
  // The game's own services, carried for its behaviours (Services::game); none leaves them out.
  std::shared_ptr<const GameServices> game;
};

// The running engine: clock, device, preference store, world, scene manager and the automation
// console, wired together. Knows nothing of the game: the game registers its component types and
// console commands before Boot.
class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Reads the scene table and loads build index 0. Returns the fault, if any; the engine keeps
  // running with an empty scene after one.
  std::optional<std::string> Boot();

  // One frame of `unscaled_dt` seconds (`real_dt` of wall-clock time).
  void Frame(double unscaled_dt, double real_dt);
  // Headless frames of exactly `config.headless_frame`; stops early when the game quits.
  void RunFrames(long long count);
  bool QuitRequested() const;
  // The app went to the background (true) or came back: every sound holds meanwhile, and
  // behaviours hear of it.
  void SetApplicationPaused(bool paused);
  // Draws the scene: every camera's 3D pass, then the renderer's overlays (the user interface).
  // The window presents the frame afterwards.
  void Render();
  // Draws a frame and writes it as a PNG; the fault when there are no pixels or no file.
  std::optional<std::string> Screenshot(const std::filesystem::path& file);

  Clock& clock() { return *clock_; }
  World& world() { return *world_; }
  Navigation& navigation() { return *navigation_; }
  SceneManager& scenes() { return *scenes_; }
  PreferenceStore& prefs() { return *prefs_; }
  PhysicsWorld& physics() { return *physics_; }
  SystemDevice& device() { return *device_; }
  Audio& audio() { return *audio_; }
  Input& input() { return *input_; }
  Haptics& haptics() { return *haptics_; }
  // The window swaps the counting twin for the device's motor.
  void SetHaptics(std::unique_ptr<Haptics> haptics);
  // A window's event for the input layer (keys, mouse, touches, controllers, sensors).
  void HandleEvent(const SDL_Event& event);
  Renderer& renderer() { return *renderer_; }
  ModelLibrary& models() { return *models_; }
  TextureLibrary& textures() { return *textures_; }
  WebFetch& web() { return *web_; }
  Console& console() { return console_; }
  const SavingNotice& saving_notice() const { return *saving_notice_; }
  // The screen's notch and corners as the page or the phone reports them: the canvases are laid
  // out inside the rest from the next frame on.
  void SetSafeArea(SafeArea area) { safe_area_ = area.Clamped(); }
  const SafeArea& safeArea() const { return safe_area_; }
  const EngineConfig& config() const { return config_; }
  // The settings of every mesh a scene's agents and vehicles plan on: the scene's own and a
  // vehicle route's.
  std::vector<NavMeshSettings> SceneNavMeshSettings() const;
  // The scene file of the active scene, empty without one.
  std::filesystem::path ActiveSceneFile() const;
  // Wall-clock seconds of the longest game-logic frame (no drawing) of the active scene after
  // its first.
  double longestFrameSeconds() const { return longest_frame_; }
  // The same of the scene's first frame with its wake (every behaviour's Awake and Start, which
  // run as the scene is applied, before the frame).
  double firstFrameSeconds() const { return first_frame_; }
  // Wall-clock seconds of game logic in the active scene after its first frame, and the game
  // time those frames covered: how fast the scene itself simulates, without its load.
  double sceneFrameSeconds() const { return scene_frames_; }
  double sceneGameSeconds() const { return scene_game_seconds_; }
  // What readying the active scene's meshes found and took.
  const NavPrepareReport& navigationReport() const { return nav_report_; }

 private:
  void LoadBindings();
  void RegisterCommands();
  void AttachWindowInput();
  void ApplySceneLoad();
  void PrepareNewScene();
  EngineConfig config_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<SystemDevice> device_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<ClipLibrary> clips_;
  std::unique_ptr<Audio> audio_;  // outlives the world: sources stop their voices on destroy
  std::unique_ptr<Navigation> navigation_;  // outlives the world: agents leave it on destroy
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<Input> input_;  // outlives the world: behaviours unsubscribe swipes on destroy
  std::unique_ptr<SdlInput> sdl_input_;       // with a window only
  std::unique_ptr<CanvasRenderer> canvases_;  // with a GL window only
  std::unique_ptr<PhysicsWorld> physics_;     // outlives the world: bodies leave it on destroy
  std::unique_ptr<World> world_;
  std::unique_ptr<SavingNotice> saving_notice_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<ModelLibrary> models_;
  std::unique_ptr<TextureLibrary> textures_;
  std::unique_ptr<WebFetch> web_;  // outlives the world: answers of its fetches run in it
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<FrameBuilder> frame_builder_;
  std::unique_ptr<RenderFrame> frame_;  // kept between frames: its buffers are reused
  Console console_;
  SafeArea safe_area_;
  NavPrepareReport nav_report_;
  int prepared_loads_ = 0;
  long long frames_in_scene_ = 0;
  double first_frame_ = 0.0;
  double longest_frame_ = 0.0;
  double scene_frames_ = 0.0;
  double scene_game_seconds_ = 0.0;
};

}  // namespace engine
