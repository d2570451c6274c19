#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Byte length of the first `characters` code points of UTF-8 `text` (all of it when shorter).
size_t Utf8Prefix(const std::string& text, size_t characters);
size_t Utf8Length(const std::string& text);

}  // namespace engine
