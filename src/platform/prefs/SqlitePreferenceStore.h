#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "platform/prefs/PreferenceStore.h"

struct sqlite3;

namespace engine {

// The preference store on one SQLite file in WAL mode. Statements are prepared once and always
// bound, never built from keys or values. A file that is not a readable store is moved aside
// (renamed, never deleted) and a fresh store is started in its place.
//
// Progress is never dropped: a write the file refuses (locked by another process, disk full,
// read-only file) is kept in memory, reads back as written, and is saved with the next write or
// RetrySaving() once the file takes it. A file that can be read but not written opens on its
// values with saving off until writing works again.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // How commits reach the file. kWriteAhead: a log beside the file (WAL), quick and safe on a
  // disk. kRollback: a journal that lives only inside a transaction, so that between two
  // transactions the file alone is the whole store, small, for a file system that is copied
  // whole to lasting storage (the browser's).
  enum class Journal { kWriteAhead, kRollback };

  // Opens or creates the store at `path` (parent folders are created). Never throws for a bad
  // file; throws std::runtime_error only when no store at all can be created at `path`.
  explicit SqlitePreferenceStore(const std::filesystem::path& path,
                                 Journal journal = Journal::kWriteAhead);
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
  std::optional<std::string> SavingProblem() const override { return saving_problem_; }
  void RetrySaving() override;

  const std::filesystem::path& path() const { return path_; }
  // Where a damaged file was moved at open, or empty when the file opened cleanly.
  const std::filesystem::path& moved_aside_to() const { return moved_aside_to_; }

 private:
  struct Statements;
  // A pending write: the value, or nullopt for a delete.
  using Unsaved = std::map<std::string, std::optional<PreferenceValue>>;

  void Open();
  std::optional<std::string> Connect();
  void Write(const std::string& key, std::optional<PreferenceValue> value);
  // Saves every unsaved write in one transaction, waiting at most `busy_ms` for another
  // process's lock. Returns the failure, or nullopt once everything is saved.
  std::optional<std::string> SaveUnsaved(int busy_ms);
  void NoteSaved();
  std::string ProblemText(const std::string& failure) const;

  std::filesystem::path path_;
  Journal journal_;
  std::filesystem::path moved_aside_to_;
  sqlite3* db_ = nullptr;  // nullptr while the file cannot be written
  std::unique_ptr<Statements> statements_;
  // What the file held when it could only be read; used while there is no connection.
  std::map<std::string, PreferenceValue> read_only_values_;
  Unsaved unsaved_;
  std::optional<std::string> saving_problem_;
};

}  // namespace engine
