#include <fmt/format.h>

#include "platform/ui/FontLibrary.h"

// The page carries its fonts: the build packs DejaVu Sans (from the system that built it) into
// the page's files, at this folder.
namespace engine {
namespace {

constexpr const char* kPackedDir = "/fonts/";

}  // namespace

std::variant<std::filesystem::path, std::string> FontLibrary::Find(bool bold) {
  const std::filesystem::path packed =
      std::filesystem::path(kPackedDir) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  if (std::filesystem::exists(packed)) return packed;
  return fmt::format("text: the font {} is not among the page's files; texts are not drawn",
                     packed.string());
}

}  // namespace engine
