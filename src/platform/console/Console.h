#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One answer of the automation console: "ok", "ok VALUE" or "error: MESSAGE", optionally
// followed by extra lines (each printed as "| line").
struct ConsoleReply {
  bool ok = true;
  std::string value;
  std::vector<std::string> lines;

  static ConsoleReply Ok(std::string value = {}) { return {true, std::move(value), {}}; }
  static ConsoleReply Error(std::string message) { return {false, std::move(message), {}}; }
  std::string Format() const;
};

// Line-oriented commands that drive the game as a player or a test would. Each subsystem adds
// its own commands; a command gets the rest of its line as `args`.
class Console {
 public:
  using Handler = std::function<ConsoleReply(const std::string& args)>;

  // A `verbatim` command gets the rest of its line untouched: no trimming, no comment.
  void Register(const std::string& name, std::string usage, Handler handler, bool verbatim = false);
  // Runs one line; blank lines and comments ("#" to the end of the line) give no reply.
  std::optional<ConsoleReply> Execute(const std::string& line);
  // Runs every line of `in`, writing one reply per command to `out`. True when all were ok.
  bool Run(std::istream& in, std::ostream& out);
  std::vector<std::string> Usage() const;

 private:
  struct Command {
    std::string usage;
    Handler handler;
    bool verbatim = false;
  };
  std::map<std::string, Command> commands_;
};

// Splits "word rest of line" into the word and the trimmed rest.
std::pair<std::string, std::string> SplitWord(const std::string& text);
std::string Trim(const std::string& text);

}  // namespace engine
