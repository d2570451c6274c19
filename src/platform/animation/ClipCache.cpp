/*
 * Answers a clip from a process-wide map while the file's stamp still matches, and otherwise loads
 * it and stores the result under its path and type registry. Clips are handed out as shared
 * pointers, so an animator keeps its clip when the entry is replaced.
 */
#include "platform/animation/ClipCache.h"

#include <map>
#include <optional>
#include <tuple>

#include "platform/animation/ClipParser.h"
#include "platform/file/FileStamp.h"

namespace engine {
namespace {

struct Entry {
  FileStamp stamp;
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
  // Taken before the file is read, so a change made during the load is stored under the older
  // stamp and read again next time.
  const std::optional<FileStamp> stamp = StampOf(path);
  const Key key{path.string(), &types};
  auto& entries = Entries();
  if (auto it = entries.find(key); stamp && it != entries.end() && it->second.stamp == *stamp) {
    return it->second.clip;
  }
  auto loaded = LoadClipFile(content_dir, file, types);
  if (auto* fault = std::get_if<std::string>(&loaded)) {
    entries.erase(key);
    return std::move(*fault);
  }
  auto clip = std::make_shared<const AnimationClip>(std::move(std::get<AnimationClip>(loaded)));
  if (stamp) entries[key] = {*stamp, clip};
  return clip;
}

}  // namespace engine
