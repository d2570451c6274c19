// Kills the game with SIGKILL at random moments while it writes preferences and plays a level,
// then checks the store file: it passes SQLite's integrity check, nothing was moved aside, and
// every write the console acknowledged is there. All runs share one store, so each run also
// checks what every earlier run was told was saved.
//
//   prefs_kill_loop BUSGAME WORK_DIR RUNS [SEED]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int in = -1;   // the game's stdin
  int out = -1;  // the game's stdout
};

Child Launch(const std::string& game, const fs::path& store) {
  int to_game[2];
  int from_game[2];
  if (pipe(to_game) != 0 || pipe(from_game) != 0) std::perror("pipe"), std::exit(2);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(to_game[0], 0);
    dup2(from_game[1], 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    for (int fd : {to_game[0], to_game[1], from_game[0], from_game[1], null}) close(fd);
    const std::string prefs = store.string();
    execl(game.c_str(), game.c_str(), "--headless", "--script", "-", "--prefs", prefs.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(to_game[0]);
  close(from_game[1]);
  fcntl(from_game[0], F_SETFL, O_NONBLOCK);
  return {pid, to_game[1], from_game[0]};
}

// One run's commands: writes of fresh keys and a rising coin balance, with a level loaded and
// played in between, so that kills land in start-up, in writes, in scene loads and in frames.
struct Script {
  std::vector<std::string> lines;
  std::map<size_t, std::pair<std::string, int>> writes;  // line index -> key, value
};

Script MakeScript(int run, std::mt19937& random) {
  Script script;
  auto write = [&](const std::string& key, int value) {
    script.writes[script.lines.size()] = {key, value};
    script.lines.push_back("pref-set " + key + " int " + std::to_string(value));
  };
  write("SelectedMode", 1 + static_cast<int>(random() % 2));
  for (int step = 0; step < 60; ++step) {
    write("kill." + std::to_string(run) + "." + std::to_string(step), run * 1000 + step);
    write("Coins", run * 1000 + step);
    if (step == 10) script.lines.push_back("load 2");
    if (step > 10 && step % 5 == 0) script.lines.push_back("advance 0.2");
  }
  return script;
}

bool Fail(int run, const std::string& what) {
  std::printf("run %d: %s\n", run, what.c_str());
  return false;
}

// Reads what the game answered so far: one reply a command, true for "ok".
void ReadReplies(const Child& child, std::string& pending, std::vector<bool>& replies) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(child.out, buffer, sizeof buffer);
    if (got <= 0) return;
    pending.append(buffer, static_cast<size_t>(got));
    size_t end = 0;
    while ((end = pending.find('\n')) != std::string::npos) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (line == "ok" || line.rfind("ok ", 0) == 0) replies.push_back(true);
      if (line.rfind("error:", 0) == 0) {
        std::printf("  answer %zu: %s\n", replies.size(), line.c_str());
        replies.push_back(false);
      }
    }
  }
}

std::optional<int> StoredInt(sqlite3* db, const std::string& key) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND type = 'int'", -1, &statement,
                     nullptr);
  sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::optional<int> value;
  if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return value;
}

// `allowed_coins`: the values "Coins" may hold; the write running when the game died may or may
// not have landed. Returns what "Coins" holds (nullopt when absent or on a failure).
bool CheckStore(int run, const fs::path& store, const std::map<std::string, int>& acknowledged,
                const std::vector<std::optional<int>>& allowed_coins,
                std::optional<int>& stored_coins) {
  for (const auto& entry : fs::directory_iterator(store.parent_path())) {
    if (entry.path().filename().string().find("corrupt") != std::string::npos) {
      return Fail(run, "the store was moved aside: " + entry.path().string());
    }
  }
  if (!fs::exists(store)) return acknowledged.empty() || Fail(run, "the store file is gone");
  sqlite3* db = nullptr;
  sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  bool ok = true;
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  const unsigned char* verdict =
      sqlite3_step(check) == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
    ok = Fail(run, "integrity_check is not ok");
  }
  sqlite3_finalize(check);
  for (const auto& [key, value] : acknowledged) {
    const std::optional<int> stored = StoredInt(db, key);
    if (stored != value) {
      ok = Fail(run, "acknowledged " + key + " = " + std::to_string(value) + " reads " +
                         (stored ? std::to_string(*stored) : "absent"));
    }
  }
  stored_coins = StoredInt(db, "Coins");
  bool coins_allowed = false;
  for (const std::optional<int>& value : allowed_coins) coins_allowed |= value == stored_coins;
  if (!coins_allowed) {
    ok = Fail(run, "Coins reads " + (stored_coins ? std::to_string(*stored_coins) : "absent") +
                       ", which no acknowledged or running write gave it");
  }
  sqlite3_close(db);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::printf("usage: %s BUSGAME WORK_DIR RUNS [SEED]\n", argv[0]);
    return 2;
  }
  const std::string game = argv[1];
  const fs::path work = argv[2];
  const int runs = std::stoi(argv[3]);
  const unsigned seed = argc > 4 ? static_cast<unsigned>(std::stoul(argv[4])) : 20261224u;
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path store = work / "prefs.sqlite";
  std::mt19937 random(seed);
  std::map<std::string, int> acknowledged;
  std::optional<int> coins;  // what the store held after the previous run
  int failures = 0;
  signal(SIGPIPE, SIG_IGN);
  for (int run = 0; run < runs; ++run) {
    const Script script = MakeScript(run, random);
    // Most kills land while the writes stream in; some in start-up, some deep in the level.
    const auto kill_after = std::chrono::milliseconds(20 + random() % 900);
    const Child child = Launch(game, store);
    std::string all;
    for (const std::string& line : script.lines) all += line + "\n";
    // The pipe holds the whole script; the game reads it as it goes.
    (void)!write(child.in, all.data(), all.size());
    std::string pending;
    std::vector<bool> replies;
    const auto started = Clock::now();
    int status = 0;
    bool exited = false;
    while (Clock::now() - started < kill_after) {
      pollfd wait{child.out, POLLIN, 0};
      poll(&wait, 1, 5);
      ReadReplies(child, pending, replies);
      if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
        exited = true;
        break;
      }
    }
    if (!exited) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, &status, 0);
    }
    // Replies written before the kill are still in the pipe: they were acknowledged too.
    ReadReplies(child, pending, replies);
    close(child.in);
    close(child.out);
    // Only an "ok" acknowledges a write; one answered with an error may or may not have landed.
    std::optional<int> last_coins;
    std::vector<std::optional<int>> maybe_coins;
    for (const auto& [index, write] : script.writes) {
      const bool answered = index < replies.size();
      const bool saved = answered && replies[index];
      if (write.first == "Coins") {
        if (saved) {
          last_coins = write.second;
          maybe_coins.clear();
        } else {
          maybe_coins.push_back(write.second);
        }
        if (!answered) break;  // the one running at the kill is the last that may have landed
        continue;
      }
      if (saved) {
        acknowledged[write.first] = write.second;
      } else if (answered) {
        acknowledged.erase(write.first);
      }
    }
    std::vector<std::optional<int>> allowed = maybe_coins;
    allowed.push_back(last_coins ? last_coins : coins);
    if (!CheckStore(run, store, acknowledged, allowed, coins)) {
      ++failures;
      std::printf("  killed after %lld ms, %zu answers; the store is kept as %s\n",
                  static_cast<long long>(kill_after.count()), replies.size(),
                  (work / ("failed-run-" + std::to_string(run))).c_str());
      fs::create_directories(work / ("failed-run-" + std::to_string(run)));
      for (const auto& entry : fs::directory_iterator(work)) {
        if (entry.is_regular_file()) {
          fs::copy_file(entry.path(),
                        work / ("failed-run-" + std::to_string(run)) / entry.path().filename());
        }
      }
    }
  }
  std::printf("%d runs, %zu acknowledged keys checked, %d failed (seed %u)\n", runs,
              acknowledged.size(), failures, seed);
  return failures == 0 ? 0 : 1;
}
