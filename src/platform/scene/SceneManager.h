#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/file/FileStamp.h"
#include "platform/scene/SceneDef.h"

namespace engine {

class World;

// One row of the scene table: a build index, a name, and the scene file under the content folder.
struct SceneEntry {
  int index = 0;
  std::string name;
  std::string file;  // relative to the content folder
};

// Loads scenes by build index or name from the table in <content>/scenes.json. A requested load
// is read and checked at once, so a bad file is refused while the current scene plays on; a good
// one replaces the current scene at the end of the frame. The last scenes read stay parsed, so a
// level restarted or the menu come back to is built without reading its file again; a file that
// changed since (its size or modification time) is read afresh.
class SceneManager {
 public:
  SceneManager(World& world, std::filesystem::path content_dir);

  // Reads the scene table; returns the fault, if any.
  std::optional<std::string> LoadTable();
  const std::vector<SceneEntry>& table() const { return table_; }
  const std::filesystem::path& content_dir() const { return content_dir_; }

  // Each returns the fault that refused the load, or nullopt when the load is pending.
  std::optional<std::string> LoadScene(int build_index);
  std::optional<std::string> LoadScene(const std::string& name);
  // Applies a pending load now (the world calls it at the end of each frame).
  void ApplyPending();
  bool HasPending() const { return pending_.has_value(); }

  int activeSceneIndex() const { return active_index_; }
  const std::string& activeSceneName() const { return active_name_; }
  // Loads so far, counted when applied.
  int loads() const { return loads_; }
  // Wall-clock seconds the last applied scene took to wake (every Awake and Start), after its
  // objects were built.
  double wakeSeconds() const { return wake_seconds_; }
  // Scene files read and parsed so far (a load served from the parsed scenes reads none).
  int filesRead() const { return files_read_; }

  const SceneEntry* Find(int build_index) const;
  const SceneEntry* Find(const std::string& name) const;

 private:
  struct Pending {
    SceneEntry entry;
    std::shared_ptr<const SceneDef> scene;
  };
  // A parsed scene file, good while the file and the registered types are as they were.
  struct Parsed {
    std::filesystem::path file;
    FileStamp stamp;
    uint64_t types = 0;  // the type registry's generation
    std::shared_ptr<const SceneDef> scene;
  };
  static constexpr size_t kParsedKept = 2;  // the menu and one driving scene

  std::optional<std::string> Request(const SceneEntry* entry, const std::string& asked);
  // The scene in `file`, parsed now or kept from before; the fault that refused it otherwise.
  std::variant<std::shared_ptr<const SceneDef>, std::string> Parse(
      const std::filesystem::path& file);

  World& world_;
  std::filesystem::path content_dir_;
  std::vector<SceneEntry> table_;
  std::optional<Pending> pending_;
  int active_index_ = -1;
  std::string active_name_;
  int loads_ = 0;
  double wake_seconds_ = 0.0;
  int files_read_ = 0;
  std::vector<Parsed> parsed_;  // most recently used last
};

}  // namespace engine
