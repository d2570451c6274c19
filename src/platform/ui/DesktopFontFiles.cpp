#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include "platform/ui/FontLibrary.h"

// The desktop finds the font the system has installed: fontconfig first, then Debian's path.
namespace engine {
namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kDebianDir = "/usr/share/fonts/truetype/dejavu/";

// Fontconfig answers every request with its nearest font: only a real DejaVu Sans counts.
std::optional<std::filesystem::path> AskFontconfig(bool bold) {
  // An own configuration, dropped after the question: nothing of fontconfig stays in memory.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  const std::string request = fmt::format("{}:style={}", kFamily, bold ? "Bold" : "Book");
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request.c_str()));
  if (!pattern) {
    FcConfigDestroy(config);
    return std::nullopt;
  }
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::optional<std::filesystem::path> found;
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      std::string(reinterpret_cast<const char*>(family)) == kFamily) {
    found = std::filesystem::path(reinterpret_cast<const char*>(file));
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

}  // namespace

std::variant<std::filesystem::path, std::string> FontLibrary::Find(bool bold) {
  if (auto found = AskFontconfig(bold)) return *found;
  const std::filesystem::path debian =
      std::filesystem::path(kDebianDir) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  if (std::filesystem::exists(debian)) return debian;
  return fmt::format(
      "text: the font \"{}\"{} was found neither by fontconfig nor at {} (install the "
      "fonts-dejavu-core package); texts are not drawn",
      kFamily, bold ? " Bold" : "", debian.string());
}

}  // namespace engine
