// Tokens the mutation loop splices in for the scene loader, the parking-jam level reader and
// console lines: pieces of the JSON the loaders read, console words, and numbers at and past the
// limits the readers check.
#include <string>

#include "fuzz/FuzzDictionary.h"

namespace {

// Numbers are kept as text, so values too big for the built-in integers can reach the parsers too.
// Several sit on type edges: 2147483647 is the largest 32-bit signed int, 2147483648 and
// -2147483649 lie one step outside its range, and 18446744073709551616 is 2^64, one more than an
// unsigned 64-bit integer holds. 1e39 fits a double but overflows a float, and JSON has no syntax
// for nan or inf.
const std::string kInterestingNumbers[] = {"0",
                                           "-1",
                                           "1e308",
                                           "-1e308",
                                           "1e39",
                                           "1e300",
                                           "2147483647",
                                           "2147483648",
                                           "-2147483649",
                                           "99999999999",
                                           "1099511627776",
                                           "18446744073709551616",
                                           "258",
                                           "200000000",
                                           "nan",
                                           "inf",
                                           "-0",
                                           "1e-320",
                                           "3600",
                                           "0.000001",
                                           "6",
                                           "7"};

// Many pieces are incomplete: a key such as "length" ends after its colon, so whatever follows it
// in the text takes the place of its value. Console words keep their spaces to join the same way:
// "pref-set ", "Coins", " int " and "2147483648" in a row give a whole command. The bracket runs
// and the four nested "a" objects add depth in one splice.
const std::string kTokens[] = {"{",
                               "}",
                               "[",
                               "]",
                               "\"",
                               ",",
                               ":",
                               "null",
                               "true",
                               "false",
                               "\"name\": \"A\"",
                               "\"children\": [",
                               "\"components\": [{\"type\": \"Rigidbody\"}]",
                               "\"position\": [1e300, 0, 0]",
                               "\"type\": \"Text\"",
                               "\"@",
                               "\"objects\": [",
                               "\"templates\": [",
                               "\"length\": ",
                               "\"x\": ",
                               "\"y\": ",
                               "\"buses\": [",
                               "\"obstacles\": [",
                               "\"Horizontal\": false",
                               "[[[[[[[[[[[[[[[[",
                               "]]]]]]]]]]]]]]]]",
                               "{\"a\":{\"a\":{\"a\":{\"a\":",
                               "\n",
                               "advance ",
                               "frames ",
                               "load ",
                               "get ",
                               "press ",
                               "call ",
                               "pref ",
                               "pref-set ",
                               "expect ",
                               " == ",
                               "object:",
                               "tap ",
                               "finger ",
                               "swipe ",
                               "click ",
                               "key ",
                               "type ",
                               "steer ",
                               " int ",
                               " float ",
                               " string ",
                               ".",
                               "#",
                               "UIManager.",
                               "GameplayManager.",
                               "GameManagerParking.",
                               "Coins",
                               "SelectedLevel"};

}  // namespace

// A fuzz binary can link one definition of this function; a second dictionary file beside it would
// clash at link time.
const FuzzDictionary& TargetDictionary() {
  // Built on the first call, so a call made from main finds the two string arrays above already
  // constructed. The third argument holds single characters found in JSON, numbers and console
  // lines; the last is the size limit, 64 * 1024 = 65536 bytes.
  static const FuzzDictionary dictionary{kTokens, kInterestingNumbers, "{}[]\":,-.0e9@/ \n#",
                                         64 * 1024};
  // The object is static, so the reference outlives the call and later calls share it.
  return dictionary;
}
