/*
 * Reads a float or double from the front of a character range, with std::from_chars where the
 * library announces it and with strtod otherwise. The strtod path first turns away text that
 * strtod alone would take, then translates its end pointer and errno into a from_chars_result.
 */
#include "platform/compat/FromChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

#if defined(__cpp_lib_to_chars)

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

#else

namespace {

// What from_chars refuses and strtod takes: leading space, a '+', a hexadecimal prefix.
bool StrtodWouldWiden(const char* first, const char* last) {
  if (first == last) return true;
  if (std::isspace(static_cast<unsigned char>(*first)) || *first == '+') return true;
  const char* digits = *first == '-' ? first + 1 : first;
  return last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
}

template <class Number>
std::from_chars_result ReadWithStrtod(const char* first, const char* last, Number& value) {
  if (StrtodWouldWiden(first, last)) return {first, std::errc::invalid_argument};
  const std::string text(first, last);  // strtod needs the end of the text marked
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would be
  // taken for this call's.
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  // `end` points into the copy, so its offset is carried over to the caller's range: for "2.5s"
  // the offset is 3 and `stop` is at the 's'.
  const char* stop = first + (end - text.c_str());
  // 1e39 is finite as a double, so strtod reports nothing, yet it does not fit a float.
  const bool too_big_for_float =
      sizeof(Number) < sizeof(double) && std::isfinite(read) && std::fabs(read) > 3.4028235e38;
  if ((errno == ERANGE && read != 0.0) || too_big_for_float) {
    return {stop, std::errc::result_out_of_range};  // value left as it was, as from_chars does
  }
  value = static_cast<Number>(read);
  return {stop, std::errc()};
}

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return ReadWithStrtod(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return ReadWithStrtod(first, last, value);
}

#endif

}  // namespace engine
