#pragma once

#include <charconv>
#include <system_error>

namespace engine {

// std::from_chars for float and double (general format, no leading space or '+'), also where
// the library leaves them out (the web compiler's libc++ 13 deletes them): there, the C
// library's strtod reads the text, which the game keeps in the "C" locale.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

}  // namespace engine
