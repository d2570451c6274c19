#pragma once

#include <filesystem>
#include <memory>

#include "platform/prefs/PreferenceStore.h"

struct sqlite3;

namespace engine {

// The preference store on one SQLite file in WAL mode. Statements are prepared once and always
// bound, never built from keys or values. A file that is not a readable store is moved aside
// (renamed, never deleted) and a fresh store is started in its place.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens or creates the store at `path` (parent folders are created). Never throws for a bad
  // file; throws std::runtime_error only when no store at all can be created at `path`.
  explicit SqlitePreferenceStore(const std::filesystem::path& path);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int GetInt(const std::string& key, int absent) const override;
  float GetFloat(const std::string& key, float absent) const override;
  std::string GetString(const std::string& key, const std::string& absent) const override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  std::optional<PreferenceValue> Find(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void Flush() override;

  const std::filesystem::path& path() const { return path_; }
  // Where a damaged file was moved at open, or empty when the file opened cleanly.
  const std::filesystem::path& moved_aside_to() const { return moved_aside_to_; }

 private:
  struct Statements;
  void Open();
  void Write(const std::string& key, const PreferenceValue& value);

  std::filesystem::path path_;
  std::filesystem::path moved_aside_to_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
};

}  // namespace engine
