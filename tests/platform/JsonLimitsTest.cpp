#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/file/JsonLimits.h"

namespace {

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// Only brackets outside strings count, wherever in the text they come.
TEST(JsonLimitsTest, NestingIsCountedOutsideStringsOnly) {
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  const struct {
    std::string text;
    bool too_deep;
  } cases[] = {
      {std::string(64, '[') + std::string(64, ']'), false},
      {deep, true},
      {"{\"a\": " + deep + "}", true},
      {"\"" + std::string(200, '[') + "\"", false},
      {"[\"\\\"" + std::string(200, '{') + "\"]", false},  // an escaped quote stays in the string
      {std::string(1000000, ']') + deep, true},            // stray closers do not hide depth
      {std::string(200000, '['), true},                    // not JSON, and still refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    EXPECT_EQ(engine::JsonTooDeep(c.text).has_value(), c.too_deep);
  }
  EXPECT_EQ(engine::JsonTooDeep(deep), "nested deeper than 64 levels (at byte 64)");
}

TEST(JsonLimitsTest, AGlimpseShowsShortValuesWholeAndLongOrDeepOnesByTheirStart) {
  const nlohmann::json deep =
      nlohmann::json::parse(std::string(10000, '[') + std::string(10000, ']'));
  const struct {
    nlohmann::json value;
    std::string glimpse;
  } cases[] = {
      {nlohmann::json::parse(R"([false])"), "[false]"},
      {nlohmann::json::parse(R"({"a":1,"b":"x"})"), R"({"a":1,"b":"x"})"},
      {"yes", "\"yes\""},
      {std::string(1000, 'x'), "a string starting \"" + std::string(59, 'x') + "..."},
      {nlohmann::json(std::vector<int>(500, 7)), "an array starting [7" + Repeat(",7", 29) + "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::JsonGlimpse(c.value), c.glimpse);
  // Not copied into the table: copying a value recurses once per level, as printing did.
  EXPECT_EQ(engine::JsonGlimpse(deep), "an array starting [[[[[[[[...]]]]]]]]...");
}

}  // namespace
