#include "platform/animation/ClipCache.h"

#include <map>
#include <system_error>
#include <tuple>

#include "platform/animation/ClipParser.h"

namespace engine {
namespace {

struct Stamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written;
  bool operator==(const Stamp&) const = default;
};

struct Entry {
  Stamp stamp;
  std::shared_ptr<const AnimationClip> clip;
};

using Key = std::tuple<std::string, const TypeRegistry*>;

std::map<Key, Entry>& Entries() {
  static std::map<Key, Entry> entries;
  return entries;
}

}  // namespace

std::variant<std::shared_ptr<const AnimationClip>, std::string> SharedClip(
    const std::filesystem::path& content_dir, const std::string& file, const TypeRegistry& types) {
  const std::filesystem::path path = content_dir / file;
  std::error_code size_error, time_error;
  const Stamp stamp{std::filesystem::file_size(path, size_error),
                    std::filesystem::last_write_time(path, time_error)};
  const Key key{path.string(), &types};
  auto& entries = Entries();
  if (!size_error && !time_error) {
    if (auto it = entries.find(key); it != entries.end() && it->second.stamp == stamp) {
      return it->second.clip;
    }
  }
  auto loaded = LoadClipFile(content_dir, file, types);
  if (auto* fault = std::get_if<std::string>(&loaded)) {
    entries.erase(key);
    return std::move(*fault);
  }
  auto clip = std::make_shared<const AnimationClip>(std::move(std::get<AnimationClip>(loaded)));
  if (!size_error && !time_error) entries[key] = {stamp, clip};
  return clip;
}

}  // namespace engine
