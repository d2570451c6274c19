#include "platform/prefs/SqlitePreferenceStore.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "platform/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stamped into the file header, so that some other SQLite file found at our path is never taken
// for a store and written into.
constexpr int kApplicationId = 0x42555350;
// Recorded as user_version, so that a later build can tell which table layout it is reading.
constexpr int kSchemaVersion = 1;
// How long a statement waits for another connection (a second game instance, a tool) to finish
// its write before failing with SQLITE_BUSY, in milliseconds.
constexpr int kBusyTimeoutMs = 1000;
// While saving is already failing, further attempts do not wait: the game must not stall a second
// on every write until the lock goes away.
constexpr int kRetryBusyTimeoutMs = 0;
// Every SQLite file starts with these 16 bytes, and no store is smaller than one page.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::uintmax_t kSmallestStoreBytes = 512;

// The tag stored in the `type` column for each PreferenceValue alternative, in variant order.
constexpr const char* kTypeTags[] = {"int", "float", "string"};
static_assert(std::size(kTypeTags) == std::variant_size_v<PreferenceValue>);

// SQLite's own files next to a database. A stale one beside a fresh store would be replayed into
// it, so they always move with the database they belong to.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr const char* kSelectSql = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
// Column order matches kSelectSql, so ReadRow serves both; the key comes last.
constexpr const char* kSelectAllSql = "SELECT type, value, key FROM prefs";

// `value` has no declared type, so SQLite keeps each value exactly as bound (no affinity).
std::string CreateSchemaSql() {
  return fmt::format(
      "BEGIN;"
      "CREATE TABLE IF NOT EXISTS prefs ("
      "  key TEXT PRIMARY KEY NOT NULL,"
      "  type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
      "  value"
      ") WITHOUT ROWID;"
      "PRAGMA application_id = {};"
      "PRAGMA user_version = {};"
      "COMMIT;",
      kApplicationId, kSchemaVersion);
}

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

// The file's content, not the environment, is at fault: the file goes aside and a fresh store
// takes its place. Any other failure while opening is a plain std::runtime_error.
class DamagedFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resets and unbinds on scope exit, so a statement never keeps a read transaction open (which
// would hold back checkpoints) nor points at a caller's string once the call returns.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// SQLite takes UTF-8 file names on every platform.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool IsDamage(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

void Check(int result, sqlite3* db, std::string_view doing) {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
  const std::string message = fmt::format("{}: {}", doing, sqlite3_errmsg(db));
  if (IsDamage(result)) throw DamagedFile(message);
  throw std::runtime_error(message);
}

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  const int result = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  Check(result, db, sql);
  return statement;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  // sqlite3_column_bytes must follow sqlite3_column_text to measure the UTF-8 form.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string_view(text, static_cast<size_t>(bytes)) : std::string_view();
}

// The first column of every row, as text.
std::vector<std::string> QueryColumn(sqlite3* db, const char* sql) {
  Statement statement = Prepare(db, sql);
  std::vector<std::string> rows;
  int result = SQLITE_ROW;
  while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
    rows.emplace_back(ColumnText(statement.get(), 0));
  }
  Check(result, db, sql);
  return rows;
}

sqlite3_int64 QueryInt(sqlite3* db, const char* sql) {
  Statement statement = Prepare(db, sql);
  const int result = sqlite3_step(statement.get());
  Check(result, db, sql);
  return result == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : 0;
}

void CreateTable(sqlite3* db) {
  const std::string sql = CreateSchemaSql();
  Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "creating the table");
}

void CreateParentFolders(const fs::path& path) {
  const fs::path parent = path.parent_path();
  if (parent.empty()) return;
  std::error_code error;
  fs::create_directories(parent, error);
  if (error) {
    throw std::runtime_error(
        fmt::format("cannot create folder {}: {}", Utf8(parent), error.message()));
  }
}

void SetCheckpointOnClose(sqlite3* db, bool enabled) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

Db OpenConnection(const fs::path& path) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
  const int result = sqlite3_open_v2(Utf8(path).c_str(), &raw, flags, nullptr);
  // A handle comes back even on failure and must still be closed.
  Db db(raw);
  if (result != SQLITE_OK) {
    throw std::runtime_error(fmt::format("cannot open {}: {}", Utf8(path),
                                         raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result)));
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // On close SQLite checkpoints and then deletes the -wal file, even for a file it could not read.
  // Until the file has proven to be a store, closing must leave every companion where it is.
  SetCheckpointOnClose(db.get(), false);
  return db;
}

// quick_check answers with lines under a "*** in database main ***" heading; the first real
// finding is enough to say why the file went aside.
std::string FirstFinding(const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    size_t begin = 0;
    while (begin < row.size()) {
      const size_t end = std::min(row.find('\n', begin), row.size());
      const std::string_view line = std::string_view(row).substr(begin, end - begin);
      if (!line.empty() && !line.starts_with("***")) return std::string(line);
      begin = end + 1;
    }
  }
  return "no details";
}

// Read-only checks: a damaged file must reach its new name exactly as it was found. Returns
// whether the file is still empty and needs the table.
bool ExamineFile(sqlite3* db) {
  const std::vector<std::string> problems = QueryColumn(db, "PRAGMA quick_check");
  if (problems != std::vector<std::string>{"ok"}) {
    throw DamagedFile(fmt::format("integrity check failed: {}", FirstFinding(problems)));
  }
  const sqlite3_int64 application_id = QueryInt(db, "PRAGMA application_id");
  const sqlite3_int64 objects = QueryInt(db, "SELECT count(*) FROM sqlite_schema");
  if (application_id == 0 && objects == 0) return true;
  if (application_id != kApplicationId) {
    throw DamagedFile(
        fmt::format("it is another program's database (application_id {:#x})", application_id));
  }
  const std::vector<std::string> columns =
      QueryColumn(db, "SELECT name || ':' || pk FROM pragma_table_info('prefs') ORDER BY cid");
  if (columns != std::vector<std::string>{"key:1", "type:0", "value:0"}) {
    throw DamagedFile("its table layout is not one this build can use");
  }
  return false;
}

void Configure(sqlite3* db, const fs::path& path, SqlitePreferenceStore::Journal journal) {
  if (journal == SqlitePreferenceStore::Journal::kRollback) {
    // DELETE: the journal is gone once each transaction ends.
    const std::vector<std::string> mode = QueryColumn(db, "PRAGMA journal_mode = DELETE");
    if (mode != std::vector<std::string>{"delete"}) {
      throw std::runtime_error(fmt::format("{} would not leave write-ahead logging ({})",
                                           Utf8(path), mode.empty() ? "unknown" : mode.front()));
    }
    return;
  }
  const std::vector<std::string> mode = QueryColumn(db, "PRAGMA journal_mode = WAL");
  if (mode != std::vector<std::string>{"wal"}) {
    // Still a working store, only slower and less crash-tolerant.
    log::Warn(fmt::format("preferences: {} could not use WAL journal mode; using {}", Utf8(path),
                          mode.empty() ? "unknown" : mode.front()));
  }
  // In WAL mode NORMAL keeps the file consistent after a crash; only the last commits before a
  // power loss may be lost, and Flush() narrows that window.
  Check(sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr), db,
        "setting synchronous mode");
}

struct OpenedFile {
  Db db;
  Statement select;
  Statement upsert;
  Statement remove;
};

// Throws DamagedFile when the file is not a readable store, std::runtime_error when no store can
// be opened at all. The connection is closed again on either exception.
OpenedFile OpenFile(const fs::path& path, SqlitePreferenceStore::Journal journal) {
  OpenedFile opened;
  opened.db = OpenConnection(path);
  sqlite3* db = opened.db.get();
  const bool empty = ExamineFile(db);
  // SQLite quietly opens a file it may not write for reading only; every write would then fail.
  if (sqlite3_db_readonly(db, "main") == 1) throw std::runtime_error("the file is read-only");
  Configure(db, path, journal);
  if (empty) CreateTable(db);
  opened.select = Prepare(db, kSelectSql);
  opened.upsert = Prepare(db, kUpsertSql);
  opened.remove = Prepare(db, kDeleteSql);
  // A proven store folds its WAL back in on close and leaves a single file behind.
  SetCheckpointOnClose(db, true);
  return opened;
}

bool Taken(const fs::path& path) {
  std::error_code error;
  // symlink_status: a dangling link still occupies the name.
  return fs::exists(fs::symlink_status(path, error));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

bool NameFree(const fs::path& candidate) {
  if (Taken(candidate)) return false;
  for (const char* suffix : kCompanionSuffixes) {
    if (Taken(WithSuffix(candidate, suffix))) return false;
  }
  return true;
}

// "<name>.corrupt-<YYYYmmdd-HHMMSS>" next to the file, with "-2", "-3", ... when that is taken.
fs::path AsideName(const fs::path& path) {
  const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
  const fs::path base = WithSuffix(path, ".corrupt-" + stamp);
  constexpr int kMaxAttempts = 10000;
  for (int n = 1; n <= kMaxAttempts; ++n) {
    const fs::path candidate = n == 1 ? base : WithSuffix(base, fmt::format("-{}", n));
    if (NameFree(candidate)) return candidate;
  }
  throw std::runtime_error(fmt::format("no free name to move {} aside", Utf8(path)));
}

void Rename(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) {
    throw std::runtime_error(
        fmt::format("cannot move {} to {}: {}", Utf8(from), Utf8(to), error.message()));
  }
}

// Taken before the first look at the file: the look itself leaves an empty -wal and a -shm
// behind, which belong to nobody and need not travel.
std::vector<std::string> CompanionsPresent(const fs::path& path) {
  std::vector<std::string> present;
  for (const char* suffix : kCompanionSuffixes) {
    if (Taken(WithSuffix(path, suffix))) present.emplace_back(suffix);
  }
  return present;
}

// Companions keep SQLite's naming next to the new name, so opening the moved file with any SQLite
// tool still sees its journal. They move first and the file itself last: a crash in between
// leaves the damaged file in place to be moved again at the next start, while the other order
// would leave its -wal (which can hold the last writes) beside a fresh store, which resets it.
fs::path MoveAside(const fs::path& path, const std::vector<std::string>& companion_suffixes) {
  const fs::path target = AsideName(path);
  for (const std::string& suffix : companion_suffixes) {
    const fs::path companion = WithSuffix(path, suffix);
    if (Taken(companion)) Rename(companion, WithSuffix(target, suffix));
  }
  Rename(path, target);
  return target;
}

// SQLite takes a file shorter than its header for an empty database and would write over it.
void ThrowIfNotSqlite(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size == 0) return;
  std::ifstream in(path, std::ios::binary);
  std::string head(kSqliteMagic.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  if (!in) {
    throw DamagedFile(fmt::format("it is {} bytes long, too short for a store", size));
  }
  if (head != kSqliteMagic) throw DamagedFile("it does not start with the SQLite header");
  if (size < kSmallestStoreBytes) {
    throw DamagedFile(fmt::format("it is {} bytes long, shorter than one page", size));
  }
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC is safe: StatementUse unbinds before the caller's string can go away.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const PreferenceValue& value) {
  if (const int* number = std::get_if<int>(&value)) {
    return sqlite3_bind_int(statement, index, *number);
  }
  if (const float* number = std::get_if<float>(&value)) {
    // float -> double is exact, so the value reads back bit for bit. SQLite stores NaN as NULL.
    return sqlite3_bind_double(statement, index, static_cast<double>(*number));
  }
  return BindText(statement, index, std::get<std::string>(value));
}

std::optional<PreferenceValue> ReadInt(sqlite3_stmt* statement) {
  if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER) return std::nullopt;
  const sqlite3_int64 number = sqlite3_column_int64(statement, 1);
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(number);
}

std::optional<PreferenceValue> ReadFloat(sqlite3_stmt* statement) {
  const int column_type = sqlite3_column_type(statement, 1);
  // SetFloat(NaN) is stored as NULL, see BindValue.
  if (column_type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  if (column_type != SQLITE_FLOAT && column_type != SQLITE_INTEGER) return std::nullopt;
  const double number = sqlite3_column_double(statement, 1);
  // Narrowing a finite double beyond float's range is undefined; only a tool can have written it.
  if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  return static_cast<float>(number);
}

std::optional<PreferenceValue> ReadString(sqlite3_stmt* statement) {
  if (sqlite3_column_type(statement, 1) != SQLITE_TEXT) return std::nullopt;
  return std::string(ColumnText(statement, 1));
}

// A row this build cannot interpret (edited by hand, say) reads as absent.
std::optional<PreferenceValue> ReadRow(sqlite3_stmt* statement) {
  const std::string_view tag = ColumnText(statement, 0);
  if (tag == kTypeTags[0]) return ReadInt(statement);
  if (tag == kTypeTags[1]) return ReadFloat(statement);
  if (tag == kTypeTags[2]) return ReadString(statement);
  return std::nullopt;
}

// `immutable` reads the file as it is, with no locks and no -shm: in a folder that cannot be
// written SQLite cannot make the -shm it needs even for reading a WAL store.
Db OpenForReading(const fs::path& path, bool immutable) {
  sqlite3* raw = nullptr;
  const std::string name = immutable ? "file:" + Utf8(path) + "?immutable=1" : Utf8(path);
  const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
  const int result = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (result != SQLITE_OK) {
    throw std::runtime_error(fmt::format("cannot read {}: {}", Utf8(path),
                                         raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result)));
  }
  SetCheckpointOnClose(db.get(), false);
  return db;
}

std::map<std::string, PreferenceValue> ReadAllValues(const fs::path& path, bool immutable) {
  Db db = OpenForReading(path, immutable);
  std::map<std::string, PreferenceValue> values;
  if (ExamineFile(db.get())) return values;
  Statement statement = Prepare(db.get(), kSelectAllSql);
  int result = SQLITE_ROW;
  while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
    if (auto value = ReadRow(statement.get())) {
      values.emplace(ColumnText(statement.get(), 2), std::move(*value));
    }
  }
  Check(result, db.get(), kSelectAllSql);
  return values;
}

// Every value of a store that can only be read.
std::map<std::string, PreferenceValue> ReadAllValues(const fs::path& path) {
  ThrowIfNotSqlite(path);
  try {
    return ReadAllValues(path, false);
  } catch (const DamagedFile&) {
    throw;
  } catch (const std::runtime_error&) {
    return ReadAllValues(path, true);
  }
}

// Keys come from game code and tools; quoted with escapes and clipped, one stays one log line.
std::string KeyForLog(std::string_view key) {
  constexpr size_t kMaxBytes = 200;
  if (key.size() <= kMaxBytes) return fmt::format("{:?}", key);
  return fmt::format("{:?}... ({} bytes)", key.substr(0, kMaxBytes), key.size());
}

template <typename T>
T ValueOr(const std::optional<PreferenceValue>& found, const T& absent) {
  if (!found) return absent;
  const T* value = std::get_if<T>(&*found);
  return value ? *value : absent;
}

}  // namespace

struct SqlitePreferenceStore::Statements {
  Statement select;  // ?1 key -> type, value
  Statement upsert;  // ?1 key, ?2 type tag, ?3 value
  Statement remove;  // ?1 key
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& path, Journal journal)
    : path_(path), journal_(journal) {
  Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (auto failure = SaveUnsaved(kBusyTimeoutMs)) {
    log::Error(fmt::format("preferences: {} values could not be saved to {} before closing: {}",
                           unsaved_.size(), Utf8(path_), *failure));
  }
  // Statements first: closing fails while any statement is still alive.
  statements_.reset();
  if (db_ && sqlite3_close(db_) != SQLITE_OK) {
    log::Error(fmt::format("preferences: closing {} failed: {}", Utf8(path_), sqlite3_errmsg(db_)));
  }
}

void SqlitePreferenceStore::Open() {
  CreateParentFolders(path_);
  const std::vector<std::string> companions = CompanionsPresent(path_);
  OpenedFile opened;
  try {
    ThrowIfNotSqlite(path_);
    opened = OpenFile(path_, journal_);
  } catch (const DamagedFile& damage) {
    moved_aside_to_ = MoveAside(path_, companions);
    log::Warn(fmt::format(
        "preferences: {} is not a readable store ({}); moved it to {} and started a fresh store",
        Utf8(path_), damage.what(), Utf8(moved_aside_to_)));
    opened = OpenFile(path_, journal_);
  } catch (const std::runtime_error& refused) {
    // Readable but not writable (read-only file or folder, full disk): play on what it holds.
    try {
      read_only_values_ = ReadAllValues(path_);
    } catch (const std::exception&) {
      throw refused;
    }
    saving_problem_ = ProblemText(refused.what());
    log::Warn(fmt::format("preferences: playing on the {} values read from {}; {}",
                          read_only_values_.size(), Utf8(path_), *saving_problem_));
    return;
  }
  statements_ = std::make_unique<Statements>(
      Statements{std::move(opened.select), std::move(opened.upsert), std::move(opened.remove)});
  db_ = opened.db.release();
}

// Opens the file for writing once it can be; never moves anything aside. Returns why not.
std::optional<std::string> SqlitePreferenceStore::Connect() {
  if (db_) return std::nullopt;
  OpenedFile opened;
  try {
    ThrowIfNotSqlite(path_);
    opened = OpenFile(path_, journal_);
  } catch (const std::exception& refused) {
    return refused.what();
  }
  statements_ = std::make_unique<Statements>(
      Statements{std::move(opened.select), std::move(opened.upsert), std::move(opened.remove)});
  db_ = opened.db.release();
  read_only_values_.clear();
  return std::nullopt;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int absent) const {
  return ValueOr(Find(key), absent);
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float absent) const {
  return ValueOr(Find(key), absent);
}

std::string SqlitePreferenceStore::GetString(const std::string& key,
                                             const std::string& absent) const {
  return ValueOr(Find(key), absent);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) { Write(key, value); }

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) { Write(key, value); }

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  Write(key, value);
}

std::optional<PreferenceValue> SqlitePreferenceStore::Find(const std::string& key) const {
  if (const auto kept = unsaved_.find(key); kept != unsaved_.end()) return kept->second;
  if (!db_) {
    const auto read = read_only_values_.find(key);
    if (read == read_only_values_.end()) return std::nullopt;
    return read->second;
  }
  sqlite3_stmt* statement = statements_->select.get();
  StatementUse use(statement);
  int result = BindText(statement, 1, key);
  if (result == SQLITE_OK) result = sqlite3_step(statement);
  if (result == SQLITE_ROW) return ReadRow(statement);
  if (result != SQLITE_DONE) {
    log::Error(fmt::format("preferences: reading {} from {} failed: {}", KeyForLog(key),
                           Utf8(path_), sqlite3_errmsg(db_)));
  }
  return std::nullopt;
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

void SqlitePreferenceStore::Flush() {
  if (auto failure = SaveUnsaved(kBusyTimeoutMs)) {
    saving_problem_ = ProblemText(*failure);
    return;
  }
  if (!db_) return;
  // With synchronous=NORMAL a commit is durable once the WAL is synced, which a checkpoint does.
  const int result =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (result != SQLITE_OK) {
    log::Error(
        fmt::format("preferences: checkpoint of {} failed: {}", Utf8(path_), sqlite3_errmsg(db_)));
  }
}

void SqlitePreferenceStore::RetrySaving() {
  if (!saving_problem_) return;
  if (!SaveUnsaved(kRetryBusyTimeoutMs)) NoteSaved();
}

void SqlitePreferenceStore::Write(const std::string& key, std::optional<PreferenceValue> value) {
  const int busy_ms = saving_problem_ ? kRetryBusyTimeoutMs : kBusyTimeoutMs;
  unsaved_.insert_or_assign(key, std::move(value));
  if (auto failure = SaveUnsaved(busy_ms)) {
    // The value stays in hand: the game goes on with it and it is saved once the file takes it.
    log::Error(fmt::format("preferences: saving {} to {} failed: {}; kept for this run",
                           KeyForLog(key), Utf8(path_), *failure));
    saving_problem_ = ProblemText(*failure);
    return;
  }
  NoteSaved();
}

std::optional<std::string> SqlitePreferenceStore::SaveUnsaved(int busy_ms) {
  if (auto refused = Connect()) return refused;
  if (unsaved_.empty()) return std::nullopt;
  sqlite3_busy_timeout(db_, busy_ms);
  int result = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto it = unsaved_.begin(); result == SQLITE_OK && it != unsaved_.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* statement = value ? statements_->upsert.get() : statements_->remove.get();
    StatementUse use(statement);
    result = BindText(statement, 1, key);
    if (value && result == SQLITE_OK) result = BindText(statement, 2, kTypeTags[value->index()]);
    if (value && result == SQLITE_OK) result = BindValue(statement, 3, *value);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result == SQLITE_DONE) result = SQLITE_OK;
  }
  if (result == SQLITE_OK) result = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (result == SQLITE_OK) {
    unsaved_.clear();
    return std::nullopt;
  }
  std::string failure = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

std::string SqlitePreferenceStore::ProblemText(const std::string& failure) const {
  if (!db_) return fmt::format("saving is off: {} cannot be written ({})", Utf8(path_), failure);
  return fmt::format("saving to {} failed: {}", Utf8(path_), failure);
}

void SqlitePreferenceStore::NoteSaved() {
  if (!saving_problem_) return;
  log::Info(
      fmt::format("preferences: saving to {} works again; every kept value is saved", Utf8(path_)));
  saving_problem_.reset();
}

}  // namespace engine
