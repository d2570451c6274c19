#pragma once

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>

#include "platform/file/JsonLimits.h"

namespace engine {

// Parses `text` (the contents of `file`) as JSON and hands the document to `read`, which returns
// what the file describes or throws. Every fault comes back as one message: nesting past
// kMaxJsonDepth as "<file>: nested deeper than ...", a syntax error (or a number too large for a
// double) as "<file>: not valid JSON: ...", the reader's own `Fault` as it
// was thrown (it names the file itself), and any other JSON error (a value read as the wrong
// type) as "<file>: <what>".
template <typename Fault, typename Read>
auto ReadJsonDocument(const std::string& text, const std::string& file, Read&& read)
    -> std::variant<decltype(read(std::declval<const nlohmann::json&>())), std::string> {
  if (auto deep = JsonTooDeep(text)) return fmt::format("{}: {}", file, *deep);
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return fmt::format("{}: not valid JSON: {}", file, e.what());
  }
  try {
    return std::forward<Read>(read)(root);
  } catch (const Fault& e) {
    return std::string(e.what());
  } catch (const nlohmann::json::exception& e) {
    return fmt::format("{}: {}", file, e.what());
  }
}

}  // namespace engine
