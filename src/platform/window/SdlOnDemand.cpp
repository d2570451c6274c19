// The SDL2 calls of the window, the input devices and the sound output, opened on the first
// call instead of at process start. SDL2 brings X11, Wayland, PulseAudio, ALSA, DRM and some 40
// more shared libraries that the loader would map and relocate before main in every run, while
// a headless run calls no SDL at all. The functions below stand in for SDL2's own (those the
// game calls; a new call goes straight to SDL2, which is still on the link line, and the startup
// test says so): each opens the library once and forwards to it.
#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/app/OnDemandLibrary.h"

namespace {

// The one library handle every wrapper below looks its function up in, so objects made by one
// call, such as a window or a controller, are passed back to the same copy of SDL2 that made them.
void* Sdl() {
  // A function-local static: opened by whichever wrapper runs first, and exactly once even if two
  // threads get here together. Nothing in these wrappers closes it, which the function pointers
  // they keep depend on. The result is not tested for null here, so callers rely on OpenOrStop
  // returning only with a usable handle.
  static void* const library = engine::on_demand::OpenOrStop("libSDL2-2.0.so.0");
  return library;
}

}  // namespace

extern "C" {

// The pattern for every wrapper: C linkage and SDL2's exact name make the game's calls bind here.
// decltype takes the pointer's type from SDL.h, so it follows the header, but the quoted name is
// plain text that the compiler cannot check: a copied wrapper with the old string would call the
// wrong function through the wrong type.
SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 pixel_format, Uint32 flags) {
  // The lookup has to go through the library's handle. Inside this function its own name means the
  // wrapper, so calling that would recurse without end. Being static, the pointer is found on the
  // first call; later calls only pay for the initialization check and an indirect call.
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_ConvertSurfaceFormat)>(
      Sdl(), "SDL_ConvertSurfaceFormat");
  return real(src, pixel_format, flags);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_CreateWindow)>(Sdl(), "SDL_CreateWindow");
  return real(title, x, y, w, h, flags);
}

void SDL_Delay(Uint32 ms) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_Delay)>(Sdl(), "SDL_Delay");
  real(ms);
}

void SDL_DestroyWindow(SDL_Window* window) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_DestroyWindow)>(Sdl(), "SDL_DestroyWindow");
  real(window);
}

void SDL_FreeSurface(SDL_Surface* surface) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_FreeSurface)>(Sdl(), "SDL_FreeSurface");
  real(surface);
}

// SdlWindow keeps the returned context as a void*, which is what SDL_GLContext is. A null result
// makes SdlWindow::Open destroy the window and quit the subsystems again.
SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_GL_CreateContext)>(Sdl(), "SDL_GL_CreateContext");
  return real(window);
}

// Comes before SDL_DestroyWindow in SdlWindow's destructor, and after the deletion of the last
// frame's fence, which needs the context still alive.
void SDL_GL_DeleteContext(SDL_GLContext context) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_GL_DeleteContext)>(Sdl(), "SDL_GL_DeleteContext");
  real(context);
}

// Gives pixels, whereas SDL_GetWindowSize gives window units. The two differ on a high-density
// display when the window allows it: 800x600 units at a ratio of 2 are 1600x1200 pixels.
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_GL_GetDrawableSize)>(
      Sdl(), "SDL_GL_GetDrawableSize");
  real(window, w, h);
}

// Attributes only shape what is created afterwards, so SdlWindow::Open sets them all before
// SDL_CreateWindow.
int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_GL_SetAttribute)>(Sdl(), "SDL_GL_SetAttribute");
  return real(attr, value);
}

// Acts on the current context, so it has to follow SDL_GL_CreateContext, which makes the new
// context current.
int SDL_GL_SetSwapInterval(int interval) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_GL_SetSwapInterval)>(
      Sdl(), "SDL_GL_SetSwapInterval");
  return real(interval);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_GL_SwapWindow)>(Sdl(), "SDL_GL_SwapWindow");
  real(window);
}

void SDL_GameControllerClose(SDL_GameController* gamecontroller) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_GameControllerClose)>(
      Sdl(), "SDL_GameControllerClose");
  real(gamecontroller);
}

SDL_GameControllerButton SDL_GameControllerGetButtonFromString(const char* str) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_GameControllerGetButtonFromString)>(
          Sdl(), "SDL_GameControllerGetButtonFromString");
  return real(str);
}

// The joystick is a view into the opened controller and is not closed by itself. It leads to
// SDL_JoystickInstanceID, the number that controller events carry.
SDL_Joystick* SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_GameControllerGetJoystick)>(
      Sdl(), "SDL_GameControllerGetJoystick");
  return real(gamecontroller);
}

const char* SDL_GameControllerName(SDL_GameController* gamecontroller) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_GameControllerName)>(
      Sdl(), "SDL_GameControllerName");
  return real(gamecontroller);
}

// Takes a device index, which can shift as devices come and go, while the instance ID of an opened
// device stays the same.
SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_GameControllerOpen)>(
      Sdl(), "SDL_GameControllerOpen");
  return real(joystick_index);
}

int SDL_GameControllerRumble(SDL_GameController* gamecontroller, Uint16 low_frequency_rumble,
                             Uint16 high_frequency_rumble, Uint32 duration_ms) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_GameControllerRumble)>(
      Sdl(), "SDL_GameControllerRumble");
  return real(gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms);
}

const char* SDL_GetCurrentAudioDriver() {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_GetCurrentAudioDriver)>(
      Sdl(), "SDL_GetCurrentAudioDriver");
  return real();
}

// The message lives in the library, where a later failure can replace it, so it is read straight
// after the failing call, as SdlWindow::Open does before its cleanup calls.
const char* SDL_GetError() {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_GetError)>(Sdl(), "SDL_GetError");
  return real();
}

SDL_Keycode SDL_GetKeyFromName(const char* name) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_GetKeyFromName)>(Sdl(), "SDL_GetKeyFromName");
  return real(name);
}

// Raw ticks, meaningful only when divided by SDL_GetPerformanceFrequency: 3,000,000 ticks at
// 1,000,000 per second are 3 seconds.
Uint64 SDL_GetPerformanceCounter() {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_GetPerformanceCounter)>(
      Sdl(), "SDL_GetPerformanceCounter");
  return real();
}

Uint64 SDL_GetPerformanceFrequency() {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_GetPerformanceFrequency)>(
      Sdl(), "SDL_GetPerformanceFrequency");
  return real();
}

SDL_Window* SDL_GetWindowFromID(Uint32 id) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_GetWindowFromID)>(Sdl(), "SDL_GetWindowFromID");
  return real(id);
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_GetWindowSize)>(Sdl(), "SDL_GetWindowSize");
  real(window, w, h);
}

void SDL_HapticClose(SDL_Haptic* haptic) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_HapticClose)>(Sdl(), "SDL_HapticClose");
  real(haptic);
}

SDL_Haptic* SDL_HapticOpen(int device_index) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_HapticOpen)>(Sdl(), "SDL_HapticOpen");
  return real(device_index);
}

// Has to succeed on an opened haptic device before SDL_HapticRumblePlay can be used on it.
int SDL_HapticRumbleInit(SDL_Haptic* haptic) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_HapticRumbleInit)>(Sdl(), "SDL_HapticRumbleInit");
  return real(haptic);
}

int SDL_HapticRumblePlay(SDL_Haptic* haptic, float strength, Uint32 length) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_HapticRumblePlay)>(Sdl(), "SDL_HapticRumblePlay");
  return real(haptic, strength, length);
}

// Returns 0 on success. SDL counts initializations per subsystem, so each success needs one
// SDL_QuitSubSystem with the same flags; SdlWindow pairs them on its failure paths and in its
// destructor.
int SDL_InitSubSystem(Uint32 flags) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_InitSubSystem)>(Sdl(), "SDL_InitSubSystem");
  return real(flags);
}

SDL_bool SDL_IsGameController(int joystick_index) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_IsGameController)>(Sdl(), "SDL_IsGameController");
  return real(joystick_index);
}

SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick* joystick) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_JoystickInstanceID)>(
      Sdl(), "SDL_JoystickInstanceID");
  return real(joystick);
}

int SDL_NumHaptics() {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_NumHaptics)>(Sdl(), "SDL_NumHaptics");
  return real();
}

int SDL_NumJoysticks() {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_NumJoysticks)>(Sdl(), "SDL_NumJoysticks");
  return real();
}

int SDL_NumSensors() {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_NumSensors)>(Sdl(), "SDL_NumSensors");
  return real();
}

// Returns 1 while it delivers an event and 0 once the queue is empty, which ends the loop in
// SdlWindow::PollEvents.
int SDL_PollEvent(SDL_Event* event) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_PollEvent)>(Sdl(), "SDL_PollEvent");
  return real(event);
}

void SDL_QuitSubSystem(Uint32 flags) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_QuitSubSystem)>(Sdl(), "SDL_QuitSubSystem");
  real(flags);
}

// The stream reads the caller's memory in place without copying it, so that memory must outlive
// the stream until SDL_RWclose.
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_RWFromConstMem)>(Sdl(), "SDL_RWFromConstMem");
  return real(mem, size);
}

int SDL_RWclose(SDL_RWops* context) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_RWclose)>(Sdl(), "SDL_RWclose");
  return real(context);
}

void SDL_SensorClose(SDL_Sensor* sensor) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_SensorClose)>(Sdl(), "SDL_SensorClose");
  real(sensor);
}

// Asks by device index, before anything is opened, so sensors of the wrong kind can be skipped;
// SDL_SensorGetInstanceID needs an opened sensor.
SDL_SensorType SDL_SensorGetDeviceType(int device_index) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_SensorGetDeviceType)>(
      Sdl(), "SDL_SensorGetDeviceType");
  return real(device_index);
}

SDL_SensorID SDL_SensorGetInstanceID(SDL_Sensor* sensor) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&SDL_SensorGetInstanceID)>(
      Sdl(), "SDL_SensorGetInstanceID");
  return real(sensor);
}

SDL_Sensor* SDL_SensorOpen(int device_index) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_SensorOpen)>(Sdl(), "SDL_SensorOpen");
  return real(device_index);
}

// The one wrapper that cannot simply pass its arguments on, because C++ has no way to forward a C
// variable argument list to another variadic function.
int SDL_SetError(const char* fmt, ...) {
  // Formatted here: the library's own takes no va_list.
  char text[1024];
  va_list args;
  va_start(args, fmt);
  // Writes at most 1023 characters and a terminating zero; a longer message is cut off, not
  // overrun.
  std::vsnprintf(text, sizeof(text), fmt, args);
  va_end(args);
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_SetError)>(Sdl(), "SDL_SetError");
  // The finished text goes in as an argument, not as the format: a message that now reads "50%
  // done" would otherwise have its percent sign taken for a conversion with no argument behind it.
  // SDL's function returns -1, so callers can return this result as their own failure.
  return real("%s", text);
}

void SDL_SetWindowTitle(SDL_Window* window, const char* title) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&SDL_SetWindowTitle)>(Sdl(), "SDL_SetWindowTitle");
  real(window, title);
}

}  // extern "C"
