/*
 * Checks that a log listener hears lines with the secret masked while it is added, and nothing
 * after it is removed.
 */
#include "engine/core/LogListeners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace {

TEST(LogListeners, HearsEveryRedactedLineUntilRemoved) {
  engine::LogCapture capture;
  engine::Debug::AddSecret("s3cret-token");
  std::vector<std::string> heard;
  // Other listeners may already be counted, so the test compares with this starting value.
  const size_t before = engine::LogListeners::Count();
  // The level's number goes before the text, which makes the warning "1token [redacted]".
  const int handle = engine::LogListeners::Add(
      [&](engine::LogLevel level, const std::string& text) { heard.push_back(std::to_string(static_cast<int>(level)) + text); });
  EXPECT_NE(handle, 0);
  EXPECT_EQ(engine::LogListeners::Count(), before + 1);
  engine::Debug::LogWarning("token s3cret-token");
  engine::LogListeners::Remove(handle);
  engine::Debug::Log("after");
  engine::Debug::RemoveSecret("s3cret-token");
  EXPECT_EQ(heard, std::vector<std::string>{"1token [redacted]"});
  EXPECT_EQ(capture.entries().size(), 2u) << "the sink still has every line";
  EXPECT_EQ(engine::LogListeners::Count(), before);
}

}  // namespace
