/*
 * Turns lines of text into calls of registered handlers, and their answers back into text. Run
 * passes each line to Execute, which splits off the first word, looks it up and prepares the rest
 * as the handler's argument. A failed command does not stop Run; it only makes the final result
 * false.
 */
#include "platform/console/Console.h"

#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace engine {

std::string ConsoleReply::Format() const {
  std::string text = ok ? (value.empty() ? "ok" : "ok " + value) : "error: " + value;
  for (const std::string& line : lines) text += "\n| " + line;
  return text;
}

std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

std::pair<std::string, std::string> SplitWord(const std::string& text) {
  const std::string trimmed = Trim(text);
  const size_t space = trimmed.find_first_of(" \t");
  if (space == std::string::npos) return {trimmed, {}};
  return {trimmed.substr(0, space), Trim(trimmed.substr(space))};
}

void Console::Register(const std::string& name, std::string usage, Handler handler, bool verbatim) {
  // Registering a name again replaces the earlier command.
  commands_[name] = Command{std::move(usage), std::move(handler), verbatim};
}

std::optional<ConsoleReply> Console::Execute(const std::string& line) {
  auto [word, rest] = SplitWord(line);
  if (word.empty() || word[0] == '#') return std::nullopt;
  auto it = commands_.find(word);
  if (it == commands_.end()) return ConsoleReply::Error("unknown command \"" + word + "\"");
  if (it->second.verbatim) {
    // The rest of the line goes as written (after the one space that ends the command word),
    // '#', quotes and spaces included.
    const size_t at = line.find(word) + word.size();
    // In "expect  a" the word ends at 6 and one space is skipped, so the handler gets " a". When
    // at is the last index, at + 1 equals the size, which substr accepts.
    std::string raw = at < line.size() ? line.substr(at + 1) : std::string();
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    rest = raw;
  } else if (const size_t hash = rest.find('#'); hash != std::string::npos) {
    rest = Trim(rest.substr(0, hash));
  }
  try {
    return it->second.handler(rest);
  } catch (const std::exception& e) {
    // Handlers may report bad arguments by throwing; the session goes on with an error reply.
    return ConsoleReply::Error(word + ": " + e.what());
  }
}

bool Console::Run(std::istream& in, std::ostream& out) {
  bool all_ok = true;
  std::string line;
  while (std::getline(in, line)) {
    std::optional<ConsoleReply> reply = Execute(line);
    if (!reply) continue;
    all_ok = all_ok && reply->ok;
    // std::endl flushes, so a program driving the console through a pipe sees each reply at once.
    out << reply->Format() << std::endl;
  }
  return all_ok;
}

std::vector<std::string> Console::Usage() const {
  std::vector<std::string> usage;
  // The map keeps the list in order of command name.
  for (const auto& [name, command] : commands_) usage.push_back(command.usage);
  return usage;
}

}  // namespace engine
