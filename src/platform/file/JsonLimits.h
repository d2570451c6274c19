#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Arrays and objects nested deeper than this are refused in every JSON text the game reads from
// outside (settings, content, remote answers, queue files): printing, copying or comparing a
// value recurses once per level, and a few hundred kilobytes of brackets would overflow the
// stack. No file or answer of this game nests past a dozen.
inline constexpr int kMaxJsonDepth = 64;

// Why `text` cannot be read for its nesting, "nested deeper than N levels (at byte B)", or
// nullopt. Looks at brackets outside strings only, so it runs before (and without) a parse.
std::optional<std::string> JsonTooDeep(std::string_view text, int max_depth = kMaxJsonDepth);

// A value as a message shows it: in full when short, else its type and its first characters
// ("an array starting [[[[..."). Never prints more than a few levels, however deep the value.
std::string JsonGlimpse(const nlohmann::json& value, size_t max_chars = 60);

}  // namespace engine
