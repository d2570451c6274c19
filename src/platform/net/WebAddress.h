#pragma once

#include <optional>
#include <string>

namespace engine {

// `reference` read against `base` as a browser reads a link on a page: an absolute address
// stays as it is, a relative one takes the base's scheme, host and folder. Nothing when either
// cannot be read as an address.
std::optional<std::string> ResolveAddress(const std::string& base, const std::string& reference);
// The lower-case scheme ("http", "file", ...), or "" when there is none.
std::string AddressScheme(const std::string& address);
// A file:// address of an absolute local path.
std::string FileAddress(const std::string& absolute_path);

}  // namespace engine
