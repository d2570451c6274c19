/*
 * Checks the log's recent-line history: how many lines it holds, in what order, with which level
 * prefix, and what a clear leaves.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"

namespace {

// The console's `log` shows the last 4096 lines, oldest first; a clear starts an empty history.
TEST(EngineLog, KeepsItsLastLinesInOrderUntilCleared) {
  engine::log::SetConsoleLevel(engine::log::Level::Error);
  engine::log::ClearRecent();
  EXPECT_TRUE(engine::log::Recent().empty());
  constexpr int kWritten = 4096 + 10;
  for (int i = 0; i < kWritten; ++i) engine::log::Info("line " + std::to_string(i));
  const auto lines = engine::log::Recent();
  ASSERT_EQ(lines.size(), 4096u);
  EXPECT_EQ(lines.front(), "[info] line 10");
  EXPECT_EQ(lines.back(), "[info] line " + std::to_string(kWritten - 1));
  engine::log::Warn("after");
  EXPECT_EQ(engine::log::Recent().back(), "[warning] after");
  engine::log::ClearRecent();
  engine::log::Debug("kept though not shown");
  ASSERT_EQ(engine::log::Recent().size(), 1u);
  EXPECT_EQ(engine::log::Recent().front(), "[debug] kept though not shown");
  // Leaves the console at Info for tests that run later in this process.
  engine::log::SetConsoleLevel(engine::log::Level::Info);
}

}  // namespace
