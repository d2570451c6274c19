/*
 * Runs the in-memory and SQLite preference stores through one shared set of typed tests, then
 * tests what only the SQLite store has: its file, its journal modes, damaged files and failing
 * writes. A table of values and keys is written with Set and checked with ExpectHolds, which tries
 * each getter so that a value may appear only under its own type. File tests work in a folder of
 * their own and usually close one store before opening another, so that what the second reads must
 * come from disk. Many count log lines too, and since the log history is shared they clear it
 * first.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/FailingDisk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with all its contents at scope exit.
class TempDir {
 public:
  // create_directory returns false when the folder already exists, so the loop draws new names
  // until this call is the one that made the folder. Two test processes therefore never share one.
  // Other failures throw.
  TempDir() {
    std::random_device random;
    do {
      path_ =
          fs::temp_directory_path() / fmt::format("prefs-test-{:08x}{:08x}", random(), random());
    } while (!fs::create_directory(path_));
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the whole test run.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the first owner still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as an empty string, so a comparison with non-empty bytes
// still fails as it should.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares file contents without printing them: they are mostly binary.
void ExpectFileHolds(const fs::path& path, const std::string& bytes) {
  const std::string actual = ReadBytes(path);
  EXPECT_TRUE(actual == bytes) << path << " holds " << actual.size() << " bytes, expected "
                               << bytes.size() << " other bytes";
}

// The stream is a temporary, closed at the end of the statement, so the bytes are written out
// before a caller opens the file with SQLite.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Appends to the name itself, where operator/ would add a folder level: prefs.db with -wal gives
// prefs.db-wal, the name SQLite uses for its companion file. The path is taken by value, so the
// caller's stays as it was.
fs::path WithSuffix(fs::path path, const std::string& suffix) { return path += suffix; }

// The same seed gives the same bytes on every run, so a failing case can be repeated.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// Reads the shared log history, so a caller that counts lines has to clear the history before the
// step it checks.
std::vector<std::string> LogLinesStartingWith(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : log::Recent()) {
    // Searching backwards from position 0 can match only at the start of the line.
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

// Runs SQL on a file directly, as another program or a hand edit would.
void RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(result, SQLITE_OK) << (error ? error : "");
  // sqlite3_free accepts null, so the path without an error message needs no branch.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Picks the setter from the alternative the variant holds. Whatever is neither int nor float must
// be a string, or std::get throws.
void Set(PreferenceStore& store, const std::string& key, const PreferenceValue& value) {
  if (const int* number = std::get_if<int>(&value)) return store.SetInt(key, *number);
  if (const float* number = std::get_if<float>(&value)) return store.SetFloat(key, *number);
  store.SetString(key, std::get<std::string>(value));
}

// Floats compare bit for bit (so -0 differs from +0); any NaN matches any NaN.
void ExpectSameValue(const PreferenceValue& actual, const PreferenceValue& expected) {
  // Settles the type first, so that int 3 never passes for float 3.0 and the std::get<float> below
  // cannot throw.
  ASSERT_EQ(actual.index(), expected.index());
  if (const float* want = std::get_if<float>(&expected)) {
    const float got = std::get<float>(actual);
    if (std::isnan(*want)) {
      EXPECT_TRUE(std::isnan(got)) << got;
    } else {
      EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(*want))
          << got << " vs " << *want;
    }
    return;
  }
  EXPECT_EQ(actual, expected);
}

// No case holds these, so a read that returns one fell back.
constexpr int kIntFallback = -424242;
// The fraction .25 is exact in binary, so comparing with == is reliable.
constexpr float kFloatFallback = -4242.25f;
const std::string kStringFallback = "<fallback>";

// One entry to store and read back. The alternative held by the value also says which getter must
// return it; the label only names the case in failure messages.
struct ValueCase {
  std::string label;
  std::string key;
  PreferenceValue value;
};

// Every key is distinct, including the ones differing only by case, a trailing byte or a NUL, so
// writing them all into one store also shows that keys never collide.
std::vector<ValueCase> ValueCases() {
  using Limits = std::numeric_limits<float>;
  // The literal's type picks the variant alternative, hence 0 against 0.0f. Strings with an
  // embedded NUL pass their length, since the constructor would otherwise stop at the NUL:
  // "int.zero\0x" is 8 + 1 + 1 = 10 bytes, and without the 10 it would shrink to "int.zero" and
  // repeat the first key.
  return {
      {"zero int", "int.zero", 0},
      {"negative int", "int.negative", -1},
      {"largest int", "int.max", std::numeric_limits<int>::max()},
      {"smallest int", "int.min", std::numeric_limits<int>::min()},
      {"zero float", "float.zero", 0.0f},
      {"negative zero float", "float.negative_zero", -0.0f},
      {"float with no exact decimal form", "float.tenth", 0.1f},
      {"float needing all digits", "float.third", 1.0f / 3.0f},
      {"float just above one", "float.one_plus_epsilon", 1.0f + Limits::epsilon()},
      {"smallest normal float", "float.min", Limits::min()},
      {"smallest subnormal float", "float.denorm_min", Limits::denorm_min()},
      {"largest float", "float.max", Limits::max()},
      {"most negative float", "float.lowest", Limits::lowest()},
      {"infinity", "float.infinity", Limits::infinity()},
      {"negative infinity", "float.negative_infinity", -Limits::infinity()},
      {"NaN", "float.nan", Limits::quiet_NaN()},
      {"integral float stays a float", "float.integral", 3.0f},
      {"empty string", "string.empty", std::string()},
      {"plain string", "string.plain", std::string("Tramway")},
      {"string that looks like an int", "string.digits", std::string("42")},
      {"string that looks like a float", "string.decimal", std::string("1.5")},
      {"string spelling NULL", "string.null_word", std::string("NULL")},
      {"single and double quotes", "string.quotes", std::string(R"(it's "fine" '' "")")},
      {"semicolons and SQL", "string.sql",
       std::string("x'); DROP TABLE prefs; DELETE FROM prefs WHERE '1'='1'; --")},
      {"placeholders and wildcards", "string.placeholders", std::string("?1 ?2 :key @v $v % _")},
      {"unicode", "string.unicode",
       std::string("Stra\xc3\x9f"
                   "enbahn \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x9a\x8c")},
      {"invalid UTF-8 bytes", "string.invalid_utf8", std::string("\xff\xfe\xc3")},
      {"control characters", "string.controls", std::string("line\nnext\r\ttab\x1b[0m")},
      {"embedded NUL", "string.nul", std::string("before\0after", 12)},
      {"long string", "string.long", std::string(200000, 'q')},
      {"empty key", "", 1},
      {"key with quotes", R"(it's a "key")", 2},
      {"key with SQL", "k'; DROP TABLE prefs; --", 3},
      {"key with placeholders", "?1", 4},
      {"unicode key", "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87 \xf0\x9f\x9a\x8c", 5},
      {"upper-case twin of a key", "INT.ZERO", 6},
      {"key with trailing space", "int.zero ", 7},
      {"key with embedded NUL", std::string("int.zero\0x", 10), 8},
      {"long key", std::string(5000, 'k'), 9},
  };
}

// The stored value reads back through Find and its own getter; the other getters fall back.
void ExpectHolds(const PreferenceStore& store, const ValueCase& c) {
  SCOPED_TRACE(c.label);
  const std::optional<PreferenceValue> found = store.Find(c.key);
  // Stops here when nothing is found, because the next line dereferences the optional.
  ASSERT_TRUE(found.has_value());
  ExpectSameValue(*found, c.value);
  EXPECT_TRUE(store.HasKey(c.key));

  // Null when the case holds another type, and then GetInt must return the fallback. The string
  // "42" has to give -424242, not 42.
  const int* number = std::get_if<int>(&c.value);
  EXPECT_EQ(store.GetInt(c.key, kIntFallback), number ? *number : kIntFallback);
  const std::string* text = std::get_if<std::string>(&c.value);
  EXPECT_EQ(store.GetString(c.key, kStringFallback), text ? *text : kStringFallback);
  const float real = store.GetFloat(c.key, kFloatFallback);
  // Goes through ExpectSameValue because with == a NaN never equals itself and -0 equals +0.
  if (std::holds_alternative<float>(c.value)) {
    ExpectSameValue(real, c.value);
  } else {
    EXPECT_EQ(real, kFloatFallback);
  }
}

// Asks through all three getters as well as Find and HasKey, so a row that only some of them can
// see is still noticed.
void ExpectAbsent(const PreferenceStore& store, const std::string& key) {
  EXPECT_FALSE(store.Find(key).has_value());
  EXPECT_FALSE(store.HasKey(key));
  EXPECT_EQ(store.GetInt(key, kIntFallback), kIntFallback);
  EXPECT_EQ(store.GetFloat(key, kFloatFallback), kFloatFallback);
  EXPECT_EQ(store.GetString(key, kStringFallback), kStringFallback);
}

// --- Behaviour every store shares ---------------------------------------------------------------

struct MemoryStoreMaker {
  // Takes the folder only to match the other maker's signature; nothing is written to it.
  static std::unique_ptr<PreferenceStore> Make(const fs::path&) {
    return std::make_unique<MemoryPreferenceStore>();
  }
};

// Places the file inside the test's own folder, which exists by the time Make is called.
struct SqliteStoreMaker {
  static std::unique_ptr<PreferenceStore> Make(const fs::path& dir) {
    return std::make_unique<SqlitePreferenceStore>(dir / "prefs.db");
  }
};

// The fixture is built anew for each test and each maker, so every test starts with an empty
// folder and a new store.
template <typename Maker>
class PreferenceStoreTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Must stay below dir_: members are built in order and destroyed in reverse, so the folder
  // exists before the store opens its file, and the store closes before the folder is deleted.
  std::unique_ptr<PreferenceStore> store_ = Maker::Make(dir_.path());
};

// Gives the typed tests readable names in the output in place of type indexes.
struct MakerNames {
  template <typename Maker>
  static std::string GetName(int) {
    return std::is_same_v<Maker, MemoryStoreMaker> ? "Memory" : "Sqlite";
  }
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(PreferenceStoreTest, StoreMakers, MakerNames);

TYPED_TEST(PreferenceStoreTest, MissingKeysReadAsTheirFallback) {
  // The fixture is a template base here, so its members are found only through this->.
  PreferenceStore& store = *this->store_;
  ExpectAbsent(store, "volume");
  // One longer and one shorter neighbour of "volume"; a lookup by prefix would wrongly find one of
  // them.
  store.SetInt("volume.music", 3);
  store.SetString("volum", "x");
  ExpectAbsent(store, "volume");
}

TYPED_TEST(PreferenceStoreTest, EveryValueReadsBackUnderItsOwnTypeOnly) {
  PreferenceStore& store = *this->store_;
  const std::vector<ValueCase> cases = ValueCases();
  // All writes come before the first read, since an entry overwritten by a later one would go
  // unnoticed if each were checked straight after its own write.
  for (const ValueCase& c : cases) Set(store, c.key, c.value);
  for (const ValueCase& c : cases) ExpectHolds(store, c);
}

TYPED_TEST(PreferenceStoreTest, LatestWriteDecidesValueAndType) {
  PreferenceStore& store = *this->store_;
  const std::vector<PreferenceValue> values = {7, 2.5f, std::string("seven")};
  const std::vector<PreferenceValue> replacements = {-8, -0.5f, std::string("eight")};
  // Covers all nine pairs of old and new type, each under its own key: key02 holds int 7 and then
  // "eight". Each replacement differs from the value it replaces even when the type is the same,
  // so a stale value shows.
  for (size_t first = 0; first < values.size(); ++first) {
    for (size_t second = 0; second < replacements.size(); ++second) {
      const ValueCase replaced{fmt::format("type {} then type {}", first, second),
                               fmt::format("key{}{}", first, second), replacements[second]};
      Set(store, replaced.key, values[first]);
      Set(store, replaced.key, replaced.value);
      ExpectHolds(store, replaced);
    }
  }
}

TYPED_TEST(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
  PreferenceStore& store = *this->store_;
  store.SetInt("kept", 1);
  store.SetString("deleted", "gone");
  store.DeleteKey("deleted");
  ExpectAbsent(store, "deleted");
  ExpectHolds(store, {"untouched neighbour", "kept", 1});

  // Deleting a key that was never written, or one already deleted, must neither fail nor touch
  // other keys.
  store.DeleteKey("never-written");
  store.DeleteKey("deleted");
  ExpectHolds(store, {"untouched after no-op deletes", "kept", 1});

  // The key held a string before; writing a float shows that nothing of the old type survives the
  // deletion.
  store.SetFloat("deleted", 0.25f);
  ExpectHolds(store, {"written again under another type", "deleted", 0.25f});
}

TYPED_TEST(PreferenceStoreTest, FlushKeepsEverythingReadable) {
  PreferenceStore& store = *this->store_;
  const std::vector<ValueCase> cases = ValueCases();
  for (const ValueCase& c : cases) Set(store, c.key, c.value);
  store.Flush();
  for (const ValueCase& c : cases) ExpectHolds(store, c);
}

// --- The SQLite file
// ------------------------------------------------------------------------------

class SqliteStoreTest : public ::testing::Test {
 protected:
  // Only names the path. The file does not exist until a store or a helper creates it.
  fs::path File() const { return dir_.path() / "prefs.db"; }

  TempDir dir_;
};

TEST_F(SqliteStoreTest, ValuesWrittenByOneStoreAreReadByTheNext) {
  const std::vector<ValueCase> cases = ValueCases();
  {
    // The inner scope closes this store, so the next one cannot get the values from anywhere but
    // the file.
    SqlitePreferenceStore first(File());
    for (const ValueCase& c : cases) Set(first, c.key, c.value);
    // A deletion and a change of type have to reach the file too, not just plain inserts.
    first.SetInt("deleted before closing", 1);
    first.DeleteKey("deleted before closing");
    first.SetString("overwritten", "old");
    first.SetInt("overwritten", 2);
  }
  SqlitePreferenceStore second(File());
  // A path here would mean that the second store rejected the first one's file and started over.
  EXPECT_TRUE(second.moved_aside_to().empty());
  for (const ValueCase& c : cases) ExpectHolds(second, c);
  ExpectAbsent(second, "deleted before closing");
  ExpectHolds(second, {"overwritten", "overwritten", 2});
}

// Both stores stay open, so each read has to notice what the other wrote. A store answering from
// values it remembered would still report 3 laps after the tool wrote "many".
TEST_F(SqliteStoreTest, StoresOpenOnTheSameFileSeeEachOthersWrites) {
  SqlitePreferenceStore game(File());
  SqlitePreferenceStore tool(File());
  game.SetInt("laps", 3);
  EXPECT_EQ(tool.GetInt("laps", 0), 3);
  tool.SetString("laps", "many");
  EXPECT_EQ(game.GetString("laps", ""), "many");
  tool.DeleteKey("laps");
  EXPECT_FALSE(game.HasKey("laps"));
}

std::string JournalMode(const fs::path& file) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // The text belongs to the statement, so it is copied into a string before the statement is
  // finalized.
  std::string mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  // Has to come before the close: sqlite3_close refuses while a statement is still open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return mode;
}

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no set order, so the names are sorted to make the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(SqliteStoreTest, FileIsLeftInWalMode) {
  { SqlitePreferenceStore store(File()); }
  // Write-ahead mode is recorded in the database file itself, which is why another connection
  // still sees it after the store has closed.
  EXPECT_EQ(JournalMode(File()), "wal");
}

// A store copied whole after each write must be whole in its one file between writes, even one
// that was a write-ahead store before.
TEST_F(SqliteStoreTest, RollbackJournalLeavesTheFileAloneAndWholeBetweenWrites) {
  {
    // Opened with the default journal, so the file is in write-ahead mode and the rollback store
    // below has to convert it.
    SqlitePreferenceStore before(File());
    before.SetInt("Coins", 10);
  }
  SqlitePreferenceStore store(File(), SqlitePreferenceStore::Journal::kRollback);
  store.SetInt("Coins", 20);
  store.SetString("PlayerName", "Ana");
  // Checked while the store is still open: a -wal, -shm or -journal file left between writes would
  // appear in this list.
  EXPECT_EQ(FolderNames(dir_.path()), std::vector<std::string>{"prefs.db"});
  const fs::path copy = dir_.path() / "copy.db";
  fs::copy_file(File(), copy);
  // "delete" is SQLite's rollback mode, where the journal file is removed after each transaction.
  // This comes before the copy is opened as a default store, which would turn it to write-ahead.
  EXPECT_EQ(JournalMode(copy), "delete");
  SqlitePreferenceStore copied(copy);
  EXPECT_EQ(copied.GetInt("Coins", 0), 20);
  EXPECT_EQ(copied.GetString("PlayerName", ""), "Ana");
}

TEST_F(SqliteStoreTest, CreatesMissingParentFolders) {
  const fs::path file = dir_.path() / "a" / "b" / "c" / "prefs.db";
  {
    SqlitePreferenceStore store(file);
    store.SetInt("depth", 3);
  }
  EXPECT_TRUE(fs::is_regular_file(file));
  // Read through a second store, so the value must have reached the file below the three new
  // folders.
  EXPECT_EQ(SqlitePreferenceStore(file).GetInt("depth", 0), 3);
}

TEST_F(SqliteStoreTest, EmptyFileBecomesAStoreInPlace) {
  // SQLite takes a file of zero bytes for an empty database, so it counts as a new store and not
  // as damage. A file of one byte is among the bad files below.
  WriteBytes(File(), "");
  SqlitePreferenceStore store(File());
  EXPECT_TRUE(store.moved_aside_to().empty());
  store.SetInt("x", 1);
  EXPECT_EQ(store.GetInt("x", 0), 1);
}

TEST_F(SqliteStoreTest, ThrowsWhenNoStoreCanBeCreated) {
  // make_path sets up the obstacle inside the given folder and returns the path to open. Both
  // cases share one folder, so they use different names in it.
  struct Case {
    std::string label;
    std::function<fs::path(const fs::path& dir)> make_path;
  };
  const std::vector<Case> cases = {
      {"the path is a folder",
       [](const fs::path& dir) {
         fs::create_directory(dir / "folder");
         return dir / "folder";
       }},
      {"a parent is a regular file",
       [](const fs::path& dir) {
         WriteBytes(dir / "file", "x");
         return dir / "file" / "prefs.db";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path path = c.make_path(dir_.path());
    // The variable needs its name: SqlitePreferenceStore(path); alone would declare a new variable
    // called path instead of opening that path.
    EXPECT_THROW(SqlitePreferenceStore store(path), std::runtime_error);
    // Only a file the store could read but not use is ever moved aside.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path())) {
      EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
          << entry.path();
    }
  }
}

// --- Files that are not a readable store --------------------------------------------------------

// Leaves a real store at `file` holding many rows, closed (so its journal is folded in).
void WriteFilledStore(const fs::path& file) {
  SqlitePreferenceStore store(file);
  // 300 values of 40 bytes are 12,000 bytes before keys and overhead, so at a page size of 4096
  // the table spreads over several pages. The damage helpers below depend on that.
  for (int i = 0; i < 300; ++i) store.SetString(fmt::format("filler.{}", i), std::string(40, 'f'));
}

// Keeps the first page (header and table list) and overwrites every page after it.
void OverwriteAllButFirstPage(const fs::path& file) {
  std::string bytes = ReadBytes(file);
  // SQLite's header is 100 bytes long, so the page size read below is certain to be present.
  ASSERT_GT(bytes.size(), 100u);
  // The page size is stored big-endian at offset 16; the value 1 means 65536.
  const auto high = static_cast<unsigned char>(bytes[16]);
  // Unsigned, because a plain char of 0x80 or more may be negative and would spoil the combined
  // value. Bytes 0x10 and 0x00 give 4096.
  const auto low = static_cast<unsigned char>(bytes[17]);
  const size_t page_size = (high << 8 | low) == 1 ? 65536 : (high << 8 | low);
  // Makes sure at least two whole pages follow the first, so that table data really is
  // overwritten.
  ASSERT_GT(bytes.size(), 2 * page_size);
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(page_size), bytes.end(), '\xa5');
  WriteBytes(file, bytes);
}

// Loses the list of free pages: every table still reads, only the integrity check notices.
void ForgetFreePages(const fs::path& file) {
  {
    SqlitePreferenceStore store(file);
    // Removes 100 of the 300 rows, enough neighbours for whole pages to empty and join the free
    // list. The scope then closes the store, so the change is in the main file before its bytes
    // are read.
    for (int i = 100; i < 200; ++i) store.DeleteKey(fmt::format("filler.{}", i));
  }
  std::string bytes = ReadBytes(file);
  // Header offsets 32 and 36 hold the first free-list page and the count of free pages.
  ASSERT_NE(bytes.substr(36, 4), std::string(4, '\0')) << "the deletes freed no page";
  // Clears both four-byte fields. Zero for each describes an empty list, so the header agrees with
  // itself while the freed pages belong to nothing.
  std::fill(bytes.begin() + 32, bytes.begin() + 40, '\0');
  WriteBytes(file, bytes);
}

// make builds the bad file at the path it is given. The test writes the companions afterwards,
// then expects a store to move everything aside.
struct BadFileCase {
  std::string label;
  std::function<void(const fs::path& file)> make;
  // Companion files (suffix -> bytes) placed next to the bad file; they must move with it.
  std::vector<std::pair<std::string, std::string>> companions;
};

// Ranges from files that are not SQLite at all, through valid databases belonging to other
// programs, to real stores with damage. Each entry is built from nothing in an empty folder, so
// their order does not matter.
std::vector<BadFileCase> BadFileCases() {
  return {
      {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192, 1)); }, {}},
      {"a 1-byte file", [](const fs::path& f) { WriteBytes(f, "x"); }, {}},
      {"a 1-byte file with the -wal a crash left",
       [](const fs::path& f) { WriteBytes(f, "x"); },
       {{"-wal", RandomBytes(4152, 5)}, {"-shm", RandomBytes(32768, 6)}}},
      {"a store cut short after its header",
       [](const fs::path& f) {
         WriteFilledStore(f);
         // Keeps only the 100 header bytes. The read finishes before the write truncates the same
         // file, because arguments are evaluated before the call.
         WriteBytes(f, ReadBytes(f).substr(0, 100));
       },
       {}},
      {"a short text file",
       [](const fs::path& f) { WriteBytes(f, "volume=7\nfullscreen=yes\n"); },
       {}},
      {"SQLite header then garbage",
       [](const fs::path& f) {
         // 16 valid leading bytes and 4080 of filler make 4096, so looking at the leading bytes
         // alone would accept this file.
         WriteBytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\xee'));
       },
       {}},
      {"random bytes with stray journal files",
       [](const fs::path& f) { WriteBytes(f, RandomBytes(4096, 2)); },
       {{"-wal", RandomBytes(1000, 3)}, {"-shm", RandomBytes(32768, 4)}}},
      {"another program's database",
       [](const fs::path& f) {
         // A sound database, but its table belongs to somebody else and must survive untouched.
         RunSql(f,
                "CREATE TABLE scores (name TEXT, points INTEGER);"
                "INSERT INTO scores VALUES ('volume', 7);");
       },
       {}},
      {"another program's database with a table just like ours",
       [](const fs::path& f) {
         // The table layout matches, so layout alone cannot be what marks a file as a store. The 7
         // in it must not show up as our volume.
         RunSql(f,
                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT, value);"
                "INSERT INTO prefs VALUES ('volume', 'int', 7);");
       },
       {}},
      {"a store whose table was replaced by another layout",
       [](const fs::path& f) {
         { SqlitePreferenceStore(f).SetInt("volume", 7); }
         // The file began as a real store and still reads without errors; only the columns of
         // prefs no longer match.
         RunSql(f,
                "ALTER TABLE prefs RENAME TO old_prefs;"
                "CREATE TABLE prefs (key TEXT, value TEXT);"
                "INSERT INTO prefs VALUES ('volume', '7');");
       },
       {}},
      {"a store with damaged pages",
       [](const fs::path& f) {
         WriteFilledStore(f);
         OverwriteAllButFirstPage(f);
       },
       {}},
      {"a store that lost its free-page list",
       [](const fs::path& f) {
         WriteFilledStore(f);
         ForgetFreePages(f);
       },
       {}},
  };
}

TEST_F(SqliteStoreTest, UnreadableFileIsMovedAsideUnchangedAndReplacedByAFreshStore) {
  // The name ends in eight digits, six digits and an optional number, which leaves room for two
  // moves whose digits are the same.
  const std::regex aside_name(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
  for (const BadFileCase& c : BadFileCases()) {
    SCOPED_TRACE(c.label);
    // Hides the fixture's folder idea behind a new one for each case, so files moved aside earlier
    // cannot affect the checks.
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    c.make(file);
    // Written after make, which may open the file through SQLite and so disturb companions already
    // lying there.
    for (const auto& [suffix, bytes] : c.companions) WriteBytes(WithSuffix(file, suffix), bytes);
    const std::string original = ReadBytes(file);
    // Building the file may itself open stores, and the warnings counted below must come from the
    // open under test alone.
    log::ClearRecent();

    // An optional lets the store be built inside the macro, stay alive after it, and be closed by
    // reset() before the file is opened again.
    std::optional<SqlitePreferenceStore> store;
    ASSERT_NO_THROW(store.emplace(file));
    const fs::path aside = store->moved_aside_to();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.parent_path(), file.parent_path());
    EXPECT_TRUE(std::regex_match(aside.filename().string(), aside_name)) << aside;
    ExpectFileHolds(aside, original);
    // Each suffix must exist beside the moved file exactly when the case supplied it, which
    // catches both a companion left behind and one that appeared from nowhere.
    for (const std::string suffix : {"-wal", "-shm", "-journal"}) {
      const bool had =
          std::any_of(c.companions.begin(), c.companions.end(),
                      [&](const auto& companion) { return companion.first == suffix; });
      EXPECT_EQ(fs::exists(WithSuffix(aside, suffix)), had) << suffix;
    }
    for (const auto& [suffix, bytes] : c.companions) {
      // SQLite resets a -shm (its rebuildable shared-memory index) on open; it only has to move.
      if (suffix != "-shm") ExpectFileHolds(WithSuffix(aside, suffix), bytes);
    }

    const std::vector<std::string> warnings = LogLinesStartingWith("[warning]");
    // One warning for the whole move, naming both the old path and the new one so the moved file
    // can be found.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside.string()), std::string::npos) << warnings[0];
    EXPECT_TRUE(LogLinesStartingWith("[error]").empty());

    // Some of the bad files hold a volume of 7 or the filler rows; none of that may leak into the
    // fresh store.
    ExpectAbsent(*store, "volume");
    ExpectAbsent(*store, "filler.0");
    store->SetInt("volume", 5);
    // Closed first, so the 5 must come from disk. The reopened store moving nothing aside shows
    // that the replacement is itself accepted.
    store.reset();
    SqlitePreferenceStore reopened(file);
    EXPECT_TRUE(reopened.moved_aside_to().empty());
    EXPECT_EQ(reopened.GetInt("volume", 0), 5);
  }
}

TEST_F(SqliteStoreTest, RepeatedDamageKeepsEveryMovedFile) {
  const std::vector<std::string> garbage = {RandomBytes(3000, 10), RandomBytes(5000, 11)};
  std::vector<fs::path> moved;
  for (const std::string& bytes : garbage) {
    WriteBytes(File(), bytes);
    // The temporary store closes at the end of the statement, so the next pass overwrites a file
    // nobody has open. Both moves can fall within the same second, so a time in the name would not
    // be enough to keep them apart.
    moved.push_back(SqlitePreferenceStore(File()).moved_aside_to());
  }
  ASSERT_NE(moved[0], moved[1]);
  ExpectFileHolds(moved[0], garbage[0]);
  ExpectFileHolds(moved[1], garbage[1]);
}

// --- Failing disk -------------------------------------------------------------------------------

TEST_F(SqliteStoreTest, RefusedWritesAreKeptReadBackAndSavedOnceTheDiskTakesThem) {
  // Declared outside the block so that it is still in place while the store closes.
  FailingDisk disk;
  {
    SqlitePreferenceStore store(File());
    // Reaches the file while the disk still works. If the failed overwrite and deletion below were
    // dropped, this value would come back.
    store.SetInt("saved", 1);
    EXPECT_FALSE(store.SavingProblem());

    disk.SetFailing(true);
    // Order matters for "saved": it is overwritten and then deleted, so the deletion must win,
    // both in memory and in the file later.
    const std::vector<std::pair<std::string, std::function<void()>>> failing_writes = {
        {"kept.int", [&] { store.SetInt("kept.int", 2); }},
        {"kept.float", [&] { store.SetFloat("kept.float", 2.5f); }},
        {"kept.string", [&] { store.SetString("kept.string", "two"); }},
        {"saved", [&] { store.SetString("saved", "overwrite that fails"); }},
        {"saved", [&] { store.DeleteKey("saved"); }},
    };
    for (const auto& [key, write] : failing_writes) {
      SCOPED_TRACE(key);
      // Cleared for each write, so every refused write must log exactly one error of its own,
      // naming its key and the file.
      log::ClearRecent();
      EXPECT_NO_THROW(write());
      const std::vector<std::string> errors = LogLinesStartingWith("[error]");
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(fmt::format("\"{}\"", key)), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
    }
    ASSERT_TRUE(store.SavingProblem());
    EXPECT_NE(store.SavingProblem()->find(File().string()), std::string::npos);
    // The game goes on with what the player earned.
    EXPECT_EQ(store.GetInt("kept.int", 0), 2);
    EXPECT_EQ(store.GetFloat("kept.float", 0), 2.5f);
    EXPECT_EQ(store.GetString("kept.string", ""), "two");
    ExpectAbsent(store, "saved");
    EXPECT_NO_THROW(store.Flush());
    // A retry while the disk still fails must keep both the problem and the waiting values, or the
    // retry after recovery would have nothing to save.
    store.RetrySaving();
    EXPECT_TRUE(store.SavingProblem());

    disk.SetFailing(false);
    // One call has to write everything that was kept and clear the problem, without the values
    // being set again.
    store.RetrySaving();
    EXPECT_FALSE(store.SavingProblem());
    store.SetInt("after", 3);
  }
  SqlitePreferenceStore reopened(File());
  EXPECT_EQ(reopened.GetInt("kept.int", 0), 2);
  EXPECT_EQ(reopened.GetFloat("kept.float", 0), 2.5f);
  EXPECT_EQ(reopened.GetString("kept.string", ""), "two");
  ExpectAbsent(reopened, "saved");
  EXPECT_EQ(reopened.GetInt("after", 0), 3);
}

TEST_F(SqliteStoreTest, KeptWritesAreSavedWhenTheStoreCloses) {
  FailingDisk disk;
  {
    SqlitePreferenceStore store(File());
    disk.SetFailing(true);
    store.SetInt("Coins", 5000);
    // The disk recovers but nobody calls RetrySaving, so closing the store is the last chance to
    // write the 5000.
    disk.SetFailing(false);
  }
  EXPECT_EQ(SqlitePreferenceStore(File()).GetInt("Coins", 0), 5000);
}

// A second process holding the write lock, as another game instance or a tool would.
class LockHolder {
 public:
  // Two pipes tie the processes together: the child reports on the first whether it got the lock,
  // then holds it until a byte arrives on the second. The parent waits for the report, so the
  // outcome is known when the constructor returns. The child opens its own connection after the
  // fork, because SQLite connections must not be carried across one.
  explicit LockHolder(const fs::path& file) {
    int locked[2];
    int release[2];
    if (pipe(locked) != 0 || pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      // IMMEDIATE takes the write lock at once; a plain BEGIN would wait until the first write.
      const int result = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      const char answer = result == SQLITE_OK ? 'y' : 'n';
      (void)!write(locked[1], &answer, 1);
      char ignored;
      (void)!read(release[0], &ignored, 1);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      // Skips exit handlers and the flushing of buffers copied from the parent, which could print
      // pending test output twice.
      _exit(0);
    }
    // With the parent's copy of the write end closed, the read below returns 0 if the child dies
    // without answering, instead of blocking forever.
    close(locked[1]);
    close(release[0]);
    release_ = release[1];
    char answer = 'n';
    // Only a received 'y' counts; a dead child or a refused lock leaves this false.
    locked_ = read(locked[0], &answer, 1) == 1 && answer == 'y';
    close(locked[0]);
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool locked() const { return locked_; }
  // Waits for the child to exit, so the lock is gone when this returns. Clearing pid_ makes a
  // second call do nothing, which lets the destructor follow an explicit release.
  void Release() {
    if (pid_ <= 0) return;
    (void)!write(release_, "x", 1);
    close(release_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

TEST_F(SqliteStoreTest, WriteWaitsABoundedTimeForALockThenKeepsTheValueUntilItLands) {
  SqlitePreferenceStore store(File());
  store.SetInt("Coins", 77);
  LockHolder holder(File());
  // Without the lock the write would simply succeed and the test would prove nothing.
  ASSERT_TRUE(holder.locked());

  // A steady clock, so a change of the system time cannot distort the measured wait.
  const auto started = std::chrono::steady_clock::now();
  store.SetInt("Coins", 5000);
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_LT(waited, std::chrono::seconds(5));
  ASSERT_TRUE(store.SavingProblem());
  EXPECT_NE(store.SavingProblem()->find("database is locked"), std::string::npos)
      << *store.SavingProblem();
  EXPECT_EQ(store.GetInt("Coins", 0), 5000);

  // Once saving is known to fail, further writes do not stall the game again.
  const auto again = std::chrono::steady_clock::now();
  store.SetInt("Coin", 12);
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(500));
  // A new store can still read while the lock is held, and it finds the old 77: the 5000 exists
  // only in the first store's memory.
  EXPECT_EQ(SqlitePreferenceStore(File()).GetInt("Coins", 0), 77);

  holder.Release();
  store.RetrySaving();
  EXPECT_FALSE(store.SavingProblem());
  SqlitePreferenceStore other(File());
  // Both waiting keys must land from the one retry, the value that met the lock and the one set
  // after it.
  EXPECT_EQ(other.GetInt("Coins", 0), 5000);
  EXPECT_EQ(other.GetInt("Coin", 0), 12);
}

TEST_F(SqliteStoreTest, ReadOnlyStorePlaysOnItsValuesAndSavesOnceWritingWorks) {
  { SqlitePreferenceStore(File()).SetInt("Coins", 77); }
  FailingDisk disk;
  disk.SetReadOnly(true);
  log::ClearRecent();
  SqlitePreferenceStore store(File());
  // Being unable to write is not damage, so the file has to stay where it is.
  EXPECT_TRUE(store.moved_aside_to().empty());
  EXPECT_EQ(store.GetInt("Coins", 0), 77);
  // The problem is reported right after opening, before anything has been written.
  ASSERT_TRUE(store.SavingProblem());
  EXPECT_NE(store.SavingProblem()->find("saving is off"), std::string::npos);
  EXPECT_NE(store.SavingProblem()->find(File().string()), std::string::npos);
  const std::vector<std::string> warnings = LogLinesStartingWith("[warning]");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(File().string()), std::string::npos) << warnings[0];

  store.SetInt("Coins", 77 + 1000);
  EXPECT_EQ(store.GetInt("Coins", 0), 1077);
  // Still read-only, so this retry must fail without losing the 1077 that the later one saves.
  store.RetrySaving();
  EXPECT_TRUE(store.SavingProblem());

  disk.SetReadOnly(false);
  store.RetrySaving();
  EXPECT_FALSE(store.SavingProblem());
  EXPECT_EQ(SqlitePreferenceStore(File()).GetInt("Coins", 0), 1077);
}

TEST_F(SqliteStoreTest, FullDiskAtStartKeepsTheStoredValuesAndEveryWrite) {
  struct Case {
    std::string label;
    std::function<void()> make;  // the store's file before the game starts
  };
  const std::vector<Case> cases = {
      {"a store with coins", [&] { SqlitePreferenceStore(File()).SetInt("Coins", 77); }},
      {"no store yet", [&] { fs::remove(File()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.make();
    // 77 in the first case and 0 in the second, so the write kept below is 1077 or 1000.
    const int before = SqlitePreferenceStore(File()).GetInt("Coins", 0);
    // Created after the setup in each pass, so the setup writes to a working disk.
    FailingDisk disk;
    disk.SetFailing(true);
    {
      SqlitePreferenceStore store(File());
      // A full disk must not be mistaken for a damaged file, which would cost the player the
      // stored coins.
      EXPECT_TRUE(store.moved_aside_to().empty());
      EXPECT_EQ(store.GetInt("Coins", 0), before);
      store.SetInt("Coins", before + 1000);
      EXPECT_TRUE(store.SavingProblem());
      EXPECT_EQ(store.GetInt("Coins", 0), before + 1000);
      disk.SetFailing(false);
      store.RetrySaving();
      EXPECT_FALSE(store.SavingProblem());
    }
    EXPECT_EQ(SqlitePreferenceStore(File()).GetInt("Coins", 0), before + 1000);
  }
}

TEST_F(SqliteStoreTest, DamagedStoreAfterACrashTakesItsWalAside) {
  const fs::path live = dir_.path() / "live.db";
  // Closed before the next open, so the filler rows are in the main file and the later Coins write
  // is what goes to the -wal.
  WriteFilledStore(live);
  std::string wal;
  {
    // Copied while the store is open: the files as a crash leaves them, last writes in the -wal.
    SqlitePreferenceStore store(live);
    store.SetInt("Coins", 77);
    fs::copy_file(live, File());
    wal = ReadBytes(WithSuffix(live, "-wal"));
    WriteBytes(WithSuffix(File(), "-wal"), wal);
  }
  // With an empty -wal the final comparison would show nothing about the last writes.
  ASSERT_GT(wal.size(), 0u);
  // Damages only the copied main file; its first page and the -wal beside it stay as they were.
  OverwriteAllButFirstPage(File());

  SqlitePreferenceStore store(File());
  ASSERT_FALSE(store.moved_aside_to().empty());
  // The bytes must match exactly, so examining the damaged file may neither fold the -wal into it
  // nor delete it.
  ExpectFileHolds(WithSuffix(store.moved_aside_to(), "-wal"), wal);
}

}  // namespace
}  // namespace engine
