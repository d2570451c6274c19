// The SDL2_mixer calls of the sound output, opened when a sound device is first asked for
// instead of at process start. SDL2_mixer brings its decoders (tracker modules, MIDI synthesis,
// FLAC, Ogg, MP3, Opus) and some 14 more shared libraries, one of which fills its tables before
// main in every run, while a headless run without --sound opens no device. The functions below
// stand in for SDL2_mixer's own: each opens the library once and forwards to it. Without the
// library, opening the device fails with SDL's error set, and the game plays on in silence.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

namespace {

struct Mixer {
  decltype(&Mix_OpenAudio) open_audio = nullptr;
  decltype(&Mix_AllocateChannels) allocate_channels = nullptr;
  decltype(&Mix_LoadWAV_RW) load_wav_rw = nullptr;
  decltype(&Mix_FreeChunk) free_chunk = nullptr;
  decltype(&Mix_PlayChannelTimed) play_channel_timed = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_HaltChannel) halt_channel = nullptr;
  decltype(&Mix_Pause) pause = nullptr;
  decltype(&Mix_Resume) resume = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_CloseAudio) close_audio = nullptr;
  decltype(&Mix_QuerySpec) query_spec = nullptr;
  decltype(&Mix_HookMusic) hook_music = nullptr;
  bool loaded = false;
};

template <class F>
void Find(void* library, const char* name, F& to, bool& all) {
  to = reinterpret_cast<F>(dlsym(library, name));
  all = all && to != nullptr;
}

// Opened once and kept for the run, as a linked library would be.
const Mixer& Library() {
  static const Mixer mixer = [] {
    Mixer m;
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return m;
    bool all = true;
    Find(library, "Mix_OpenAudio", m.open_audio, all);
    Find(library, "Mix_AllocateChannels", m.allocate_channels, all);
    Find(library, "Mix_LoadWAV_RW", m.load_wav_rw, all);
    Find(library, "Mix_FreeChunk", m.free_chunk, all);
    Find(library, "Mix_PlayChannelTimed", m.play_channel_timed, all);
    Find(library, "Mix_Volume", m.volume, all);
    Find(library, "Mix_HaltChannel", m.halt_channel, all);
    Find(library, "Mix_Pause", m.pause, all);
    Find(library, "Mix_Resume", m.resume, all);
    Find(library, "Mix_Playing", m.playing, all);
    Find(library, "Mix_CloseAudio", m.close_audio, all);
    Find(library, "Mix_QuerySpec", m.query_spec, all);
    Find(library, "Mix_HookMusic", m.hook_music, all);
    m.loaded = all;
    return m;
  }();
  return mixer;
}

}  // namespace

extern "C" {

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
  const Mixer& m = Library();
  if (!m.loaded) return SDL_SetError("libSDL2_mixer-2.0.so.0 could not be opened");
  return m.open_audio(frequency, format, channels, chunksize);
}

int Mix_AllocateChannels(int numchans) {
  const Mixer& m = Library();
  return m.loaded ? m.allocate_channels(numchans) : 0;
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
  const Mixer& m = Library();
  if (m.loaded) return m.load_wav_rw(src, freesrc);
  if (src && freesrc) SDL_RWclose(src);
  return nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
  if (const Mixer& m = Library(); m.loaded) m.free_chunk(chunk);
}

// SDL_mixer 2.6 has Mix_PlayChannel as a function of its own as well as the macro of older ones.
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  const Mixer& m = Library();
  return m.loaded ? m.play_channel_timed(channel, chunk, loops, -1) : -1;
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
  const Mixer& m = Library();
  return m.loaded ? m.play_channel_timed(channel, chunk, loops, ticks) : -1;
}

int Mix_Volume(int channel, int volume) {
  const Mixer& m = Library();
  return m.loaded ? m.volume(channel, volume) : 0;
}

int Mix_HaltChannel(int channel) {
  const Mixer& m = Library();
  return m.loaded ? m.halt_channel(channel) : 0;
}

void Mix_Pause(int channel) {
  if (const Mixer& m = Library(); m.loaded) m.pause(channel);
}

void Mix_Resume(int channel) {
  if (const Mixer& m = Library(); m.loaded) m.resume(channel);
}

int Mix_Playing(int channel) {
  const Mixer& m = Library();
  return m.loaded ? m.playing(channel) : 0;
}

void Mix_CloseAudio() {
  if (const Mixer& m = Library(); m.loaded) m.close_audio();
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
  const Mixer& m = Library();
  return m.loaded ? m.query_spec(frequency, format, channels) : 0;
}

void Mix_HookMusic(void (*mix_func)(void* udata, Uint8* stream, int len), void* arg) {
  if (const Mixer& m = Library(); m.loaded) m.hook_music(mix_func, arg);
}

}  // extern "C"
