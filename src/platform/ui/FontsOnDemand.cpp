// The SDL2_ttf and fontconfig calls of the text renderer, opened when the first font is asked
// for instead of at process start: with FreeType, HarfBuzz, GLib and expat under them, libraries
// a headless run, which draws no text, never needs. The functions below stand in for the
// libraries' own (those the game calls): each opens its library once and forwards to it.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>

#include "platform/app/OnDemandLibrary.h"

namespace {

// The static is set by the first call and kept, so every SDL2_ttf function below shares one
// handle.
void* Ttf() {
  static void* const library = engine::on_demand::OpenOrStop("libSDL2_ttf-2.0.so.0");
  return library;
}

// Kept apart from Ttf() so that each library is opened only when one of its own functions is
// called.
void* Fontconfig() {
  static void* const library = engine::on_demand::OpenOrStop("libfontconfig.so.1");
  return library;
}

}  // namespace

extern "C" {

// Name and C linkage must equal the library's own for calls to land here. The decltype takes the
// signature from the header, but the name in quotes is not checked by the compiler. The static
// keeps the address found by the first call, and the other functions work the same way.
void TTF_CloseFont(TTF_Font* font) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&TTF_CloseFont)>(Ttf(), "TTF_CloseFont");
  real(font);
}

// FontLibrary's constructor calls this, so creating one already opens SDL2_ttf. TTF_GetError needs
// no function here, being a macro for SDL_GetError.
int TTF_Init() {
  static const auto real = engine::on_demand::FindOrStop<decltype(&TTF_Init)>(Ttf(), "TTF_Init");
  return real();
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&TTF_OpenFont)>(Ttf(), "TTF_OpenFont");
  return real(file, ptsize);
}

// Ends SDL2_ttf's own state, but the handle and the addresses found stay, so a later TTF_Init can
// go through them again.
void TTF_Quit() {
  static const auto real = engine::on_demand::FindOrStop<decltype(&TTF_Quit)>(Ttf(), "TTF_Quit");
  real();
}

// The surface returned belongs to the caller, who frees it with SDL_FreeSurface.
SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&TTF_RenderUTF8_Blended)>(
      Ttf(), "TTF_RenderUTF8_Blended");
  return real(font, text, fg);
}

SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg,
                                            Uint32 wrapLength) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&TTF_RenderUTF8_Blended_Wrapped)>(
      Ttf(), "TTF_RenderUTF8_Blended_Wrapped");
  return real(font, text, fg, wrapLength);
}

void TTF_SetFontWrappedAlign(TTF_Font* font, int align) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&TTF_SetFontWrappedAlign)>(
      Ttf(), "TTF_SetFontWrappedAlign");
  real(font, align);
}

void FcConfigDestroy(FcConfig* config) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&FcConfigDestroy)>(Fontconfig(), "FcConfigDestroy");
  real(config);
}

// Together with FcDefaultSubstitute this completes the request pattern, and both must run before
// FcFontMatch.
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&FcConfigSubstitute)>(
      Fontconfig(), "FcConfigSubstitute");
  return real(config, p, kind);
}

void FcDefaultSubstitute(FcPattern* pattern) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&FcDefaultSubstitute)>(
      Fontconfig(), "FcDefaultSubstitute");
  real(pattern);
}

// The match is a pattern of its own: the caller destroys it as well as the request.
FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&FcFontMatch)>(Fontconfig(), "FcFontMatch");
  return real(config, p, result);
}

// The first fontconfig call a font search makes, and so the one that opens the library.
FcConfig* FcInitLoadConfigAndFonts() {
  static const auto real = engine::on_demand::FindOrStop<decltype(&FcInitLoadConfigAndFonts)>(
      Fontconfig(), "FcInitLoadConfigAndFonts");
  return real();
}

FcPattern* FcNameParse(const FcChar8* name) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&FcNameParse)>(Fontconfig(), "FcNameParse");
  return real(name);
}

void FcPatternDestroy(FcPattern* p) {
  static const auto real =
      engine::on_demand::FindOrStop<decltype(&FcPatternDestroy)>(Fontconfig(), "FcPatternDestroy");
  real(p);
}

// The string handed out through the last argument stays the pattern's property: copy it before
// FcPatternDestroy, and do not free it.
FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
  static const auto real = engine::on_demand::FindOrStop<decltype(&FcPatternGetString)>(
      Fontconfig(), "FcPatternGetString");
  return real(p, object, n, s);
}

}  // extern "C"
