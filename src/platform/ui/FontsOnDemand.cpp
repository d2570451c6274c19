// The SDL2_ttf and fontconfig calls of the text renderer, opened when the first font is asked
// for instead of at process start: with FreeType, HarfBuzz, GLib and expat under them, libraries
// a headless run, which draws no text, never needs. The functions below stand in for the
// libraries' own (those the game calls): each opens its library once and forwards to it.
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The library, opened once and kept for the run as a linked one would be; a desktop build that
// cannot open it stops with the loader's reason, as a missing linked library would.
void* Open(const char* file) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "busgame: %s cannot be opened: %s\n", file, dlerror());
    std::abort();
  }
  return library;
}

void* Ttf() {
  static void* const library = Open("libSDL2_ttf-2.0.so.0");
  return library;
}

void* Fontconfig() {
  static void* const library = Open("libfontconfig.so.1");
  return library;
}

template <class F>
F Find(void* library, const char* name) {
  void* found = dlsym(library, name);
  if (!found) {
    std::fprintf(stderr, "busgame: no %s in its library: %s\n", name, dlerror());
    std::abort();
  }
  return reinterpret_cast<F>(found);
}

}  // namespace

extern "C" {

void TTF_CloseFont(TTF_Font* font) {
  static const auto real = Find<decltype(&TTF_CloseFont)>(Ttf(), "TTF_CloseFont");
  real(font);
}

int TTF_Init() {
  static const auto real = Find<decltype(&TTF_Init)>(Ttf(), "TTF_Init");
  return real();
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
  static const auto real = Find<decltype(&TTF_OpenFont)>(Ttf(), "TTF_OpenFont");
  return real(file, ptsize);
}

void TTF_Quit() {
  static const auto real = Find<decltype(&TTF_Quit)>(Ttf(), "TTF_Quit");
  real();
}

SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
  static const auto real = Find<decltype(&TTF_RenderUTF8_Blended)>(Ttf(), "TTF_RenderUTF8_Blended");
  return real(font, text, fg);
}

SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg,
                                            Uint32 wrapLength) {
  static const auto real =
      Find<decltype(&TTF_RenderUTF8_Blended_Wrapped)>(Ttf(), "TTF_RenderUTF8_Blended_Wrapped");
  return real(font, text, fg, wrapLength);
}

void TTF_SetFontWrappedAlign(TTF_Font* font, int align) {
  static const auto real =
      Find<decltype(&TTF_SetFontWrappedAlign)>(Ttf(), "TTF_SetFontWrappedAlign");
  real(font, align);
}

void FcConfigDestroy(FcConfig* config) {
  static const auto real = Find<decltype(&FcConfigDestroy)>(Fontconfig(), "FcConfigDestroy");
  real(config);
}

FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind) {
  static const auto real = Find<decltype(&FcConfigSubstitute)>(Fontconfig(), "FcConfigSubstitute");
  return real(config, p, kind);
}

void FcDefaultSubstitute(FcPattern* pattern) {
  static const auto real =
      Find<decltype(&FcDefaultSubstitute)>(Fontconfig(), "FcDefaultSubstitute");
  real(pattern);
}

FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
  static const auto real = Find<decltype(&FcFontMatch)>(Fontconfig(), "FcFontMatch");
  return real(config, p, result);
}

FcConfig* FcInitLoadConfigAndFonts() {
  static const auto real =
      Find<decltype(&FcInitLoadConfigAndFonts)>(Fontconfig(), "FcInitLoadConfigAndFonts");
  return real();
}

FcPattern* FcNameParse(const FcChar8* name) {
  static const auto real = Find<decltype(&FcNameParse)>(Fontconfig(), "FcNameParse");
  return real(name);
}

void FcPatternDestroy(FcPattern* p) {
  static const auto real = Find<decltype(&FcPatternDestroy)>(Fontconfig(), "FcPatternDestroy");
  real(p);
}

FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
  static const auto real = Find<decltype(&FcPatternGetString)>(Fontconfig(), "FcPatternGetString");
  return real(p, object, n, s);
}

}  // extern "C"
