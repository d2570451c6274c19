/*
 * Reads the scheme off an address and percent-encodes a local path into a file address, each byte
 * by byte.
 */
#include "platform/net/WebAddress.h"

#include <cctype>

namespace engine {

std::string AddressScheme(const std::string& address) {
  const size_t colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    // A later colon, as in "a/b:c", makes no scheme: the slash before it ends the search.
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

std::string FileAddress(const std::string& absolute_path) {
  std::string address = "file://";
  for (const char c : absolute_path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      address += c;
    } else {
      static const char* kHex = "0123456789ABCDEF";
      address += '%';
      // High half first: a space, 0x20, becomes %20.
      address += kHex[byte >> 4];
      address += kHex[byte & 15];
    }
  }
  return address;
}

}  // namespace engine
