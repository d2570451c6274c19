/*
 * Measures and cuts UTF-8 text by code point, counting every byte except continuation bytes
 * (10xxxxxx).
 */
#include "platform/ui/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

size_t Utf8Prefix(const std::string& text, size_t characters) {
  size_t bytes = 0;
  for (size_t seen = 0; bytes < text.size(); ++bytes) {
    if (IsContinuation(static_cast<unsigned char>(text[bytes]))) continue;
    // Stops at the lead byte after the last wanted character: "é1" cut to 1 gives 2 bytes.
    if (seen++ == characters) return bytes;
  }
  return text.size();
}

size_t Utf8Length(const std::string& text) {
  size_t count = 0;
  for (char c : text) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

}  // namespace engine
