/*
 * Serves a scene request in two steps, so that the running scene is replaced only between frames.
 * LoadScene finds the table row, has Parse read the file or hand back a kept copy, and leaves the
 * result in pending_. ApplyPending later unloads the old objects, builds the new ones and wakes
 * them. LoadTable has to succeed first, since with an empty table every request is refused.
 */
#include "platform/scene/SceneManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/file/FileStamp.h"
#include "platform/file/JsonLimits.h"
#include "platform/file/TextFile.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace engine {

SceneManager::SceneManager(World& world, std::filesystem::path content_dir)
    : world_(world), content_dir_(std::move(content_dir)) {}

// A file that can't be read or is nested too deep returns before table_ is touched, so rows from
// an earlier call stay; a JSON fault empties it.
std::optional<std::string> SceneManager::LoadTable() {
  const std::filesystem::path file = content_dir_ / "scenes.json";
  std::string text;
  if (auto fault = ReadTextFile(file, text)) return fault;
  if (auto deep = JsonTooDeep(text)) return fmt::format("{}: {}", file.string(), *deep);
  try {
    const nlohmann::json root = nlohmann::json::parse(text);
    const nlohmann::json& scenes = root.at("scenes");
    table_.clear();
    for (const nlohmann::json& row : scenes) {
      SceneEntry entry;
      entry.index = row.at("index").get<int>();
      entry.name = row.at("name").get<std::string>();
      entry.file = row.at("file").get<std::string>();
      // Checked against the rows taken so far, by index and by name, so a match in Find is the
      // only one: after 0 "a", a row 1 "a" is refused.
      if (Find(entry.index) || Find(entry.name)) {
        return fmt::format("{}: scene {} \"{}\" is listed twice", file.string(), entry.index,
                           entry.name);
      }
      table_.push_back(entry);
    }
  } catch (const nlohmann::json::exception& e) {
    // A bad third row throws when two are already in the table; clearing leaves no half-read
    // table.
    table_.clear();
    return fmt::format("{}: expected {{\"scenes\": [{{\"index\", \"name\", \"file\"}}...]}}: {}",
                       file.string(), e.what());
  }
  return std::nullopt;
}

// The pointer goes into table_, so it holds only until LoadTable runs again.
const SceneEntry* SceneManager::Find(int build_index) const {
  for (const SceneEntry& entry : table_) {
    if (entry.index == build_index) return &entry;
  }
  return nullptr;
}

const SceneEntry* SceneManager::Find(const std::string& name) const {
  for (const SceneEntry& entry : table_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::optional<std::string> SceneManager::LoadScene(int build_index) {
  return Request(Find(build_index), fmt::format("build index {}", build_index));
}

std::optional<std::string> SceneManager::LoadScene(const std::string& name) {
  return Request(Find(name), fmt::format("\"{}\"", name));
}

// A refused request leaves an earlier pending load in place; a good one replaces it, so the last
// good request of a frame wins.
std::optional<std::string> SceneManager::Request(const SceneEntry* entry,
                                                 const std::string& asked) {
  std::optional<std::string> fault;
  if (!entry) {
    fault = fmt::format("no scene {} in the scene table", asked);
  } else {
    auto loaded = Parse(content_dir_ / entry->file);
    if (auto* error = std::get_if<std::string>(&loaded)) {
      fault = fmt::format("scene {} \"{}\" refused: {}", entry->index, entry->name, *error);
    } else {
      // The row is copied and the scene shared, so neither a table reload nor Parse dropping its
      // kept copy affects the pending load.
      pending_ = Pending{*entry, std::get<std::shared_ptr<const SceneDef>>(std::move(loaded))};
    }
  }
  if (fault) log::Error(*fault);
  return fault;
}

void SceneManager::ApplyPending() {
  if (!pending_) return;
  // Emptied before anything wakes: a component that calls LoadScene while waking fills pending_
  // anew, and that request waits for the next call instead of being wiped here.
  Pending pending = std::move(*pending_);
  pending_.reset();
  world_.UnloadSceneObjects();
  // Set before the build and the wake, so components that ask for the active scene while waking
  // get the new one.
  active_index_ = pending.entry.index;
  active_name_ = pending.entry.name;
  ++loads_;
  log::Info(fmt::format("scene {} \"{}\" loaded", active_index_, active_name_));
  const std::vector<GameObject*> roots = BuildScene(world_, *pending.scene);
  const auto wake = std::chrono::steady_clock::now();
  world_.WakeScene(roots);
  wake_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wake).count();
}

std::variant<std::shared_ptr<const SceneDef>, std::string> SceneManager::Parse(
    const std::filesystem::path& file) {
  // Taken before the read: if the file changes while it is being read, the older stamp is kept and
  // the next request reads it again.
  const std::optional<FileStamp> stamp = StampOf(file);
  const uint64_t types = Types().generation();
  auto kept = std::find_if(parsed_.begin(), parsed_.end(),
                           [&file](const Parsed& p) { return p.file == file; });
  if (kept != parsed_.end()) {
    // Taken out either way: a match goes back in at the end as the most recent, an outdated one is
    // dropped. With [A, B] kept, asking for A gives [B, A], and a new file then pushes out B.
    Parsed entry = std::move(*kept);
    parsed_.erase(kept);
    if (stamp && entry.stamp == *stamp && entry.types == types) {
      parsed_.push_back(std::move(entry));
      return parsed_.back().scene;
    }
  }
  // Counted before loading, so refused files count too.
  ++files_read_;
  auto loaded = LoadSceneFile(file, Types());
  if (auto* error = std::get_if<std::string>(&loaded)) return std::move(*error);
  auto scene = std::make_shared<const SceneDef>(std::move(std::get<SceneDef>(loaded)));
  // Without a stamp a later change could not be noticed, so the scene is handed out but not kept.
  if (stamp) {
    if (parsed_.size() >= kParsedKept) parsed_.erase(parsed_.begin());
    parsed_.push_back({file, *stamp, types, scene});
  }
  return scene;
}

}  // namespace engine
