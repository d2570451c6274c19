/*
 * Guards against deeply nested JSON and shortens values for messages. JsonTooDeep scans raw text
 * with a depth counter and no recursion, so the nesting it measures cannot exhaust the stack.
 * JsonGlimpse has Append print a value recursively within limits on levels and characters, then
 * trims the result and names the value's type if anything was lost.
 */
#include "platform/file/JsonLimits.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Levels below which a glimpse prints no more: each level is one call deeper.
constexpr int kGlimpseLevels = 8;

// Appends the start of `value` to `out` until `out` holds `budget` characters; false when
// something was left out.
bool Append(const nlohmann::json& value, int levels, size_t budget, std::string& out) {
  // The budget is tested between pieces, so out can end up longer than it; JsonGlimpse cuts the
  // excess.
  if (out.size() >= budget) return false;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    const bool whole = text.size() <= budget;
    out += nlohmann::json(whole ? text : text.substr(0, budget)).dump();
    return whole;
  }
  if (!value.is_structured()) {
    out += value.dump();
    return true;
  }
  // Ten nested arrays print eight brackets, then "..." in place of the ninth.
  if (levels == 0) {
    out += "...";
    return false;
  }
  const bool object = value.is_object();
  out += object ? '{' : '[';
  bool whole = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (out.size() >= budget) return false;
    if (it != value.begin()) out += ',';
    if (object) out += nlohmann::json(it.key()).dump() + ':';
    // Append stands before && so that later elements still print after an earlier one was
    // shortened.
    whole = Append(it.value(), levels - 1, budget, out) && whole;
  }
  out += object ? '}' : ']';
  return whole;
}

const char* TypeOf(const nlohmann::json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  if (value.is_string()) return "a string";
  return "a value";
}

}  // namespace

std::optional<std::string> JsonTooDeep(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // With max_depth 2, "[[[" fails at byte 2.
      if (++depth > max_depth) {
        return fmt::format("nested deeper than {} levels (at byte {})", max_depth, at);
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

std::string JsonGlimpse(const nlohmann::json& value, size_t max_chars) {
  std::string text;
  const bool whole = Append(value, kGlimpseLevels, max_chars, text);
  // A plain 59-character string is whole, yet its quotes make it 61, over the default 60.
  if (whole && text.size() <= max_chars) return text;
  if (text.size() > max_chars) text.resize(max_chars);
  return fmt::format("{} starting {}...", TypeOf(value), text);
}

}  // namespace engine
