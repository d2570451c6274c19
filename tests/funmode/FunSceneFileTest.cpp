// A damaged fun scene file is refused with the file, the object, the component and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameTypes.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "support/HeadlessGame.h"

namespace {

// Reads the whole file through its stream buffer. A file that can't be opened gives an empty
// string, which the ASSERT_NE on the search then catches.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FunSceneFile, ADamagedLevelFieldNamesTheFileAndTheField) {
  RegisterGameTypes(engine::Types());
  std::string text = Slurp(ContentDir() / "scenes" / "fun.json");
  const std::string good = "\"TotalText\": \"Canvas/CounterBar/TotalText\"";
  const size_t at = text.find(good);
  ASSERT_NE(at, std::string::npos);
  // A number takes the place of the object path, so the text stays well-formed JSON and only the
  // type of this one field is wrong.
  text.replace(at, good.size(), "\"TotalText\": 7");
  const auto damaged = std::filesystem::temp_directory_path() / "busgame_damaged_fun.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(damaged) << text;
  const auto result = engine::LoadSceneFile(damaged, engine::Types());
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  const std::string& fault = std::get<std::string>(result);
  EXPECT_NE(fault.find("busgame_damaged_fun.json"), std::string::npos) << fault;
  EXPECT_NE(fault.find("ShortLevels"), std::string::npos) << fault;
  EXPECT_NE(fault.find("TotalText"), std::string::npos) << fault;
  std::filesystem::remove(damaged);
}

}  // namespace
