/*
 * Checks Settings::LoadFile against files written to a temporary folder, covering both the reason
 * given for a refused path and a dotted-key read from an accepted one.
 */
#include "engine/core/Settings.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "testing/engine/TempDir.h"

namespace engine {
namespace {

TEST(SettingsFile, ReadsAnObjectAndNamesWhyAnythingElseCannotServe) {
  kelvaris::testing::TempDir dir("kelvaris-settings");
  ASSERT_FALSE(dir.path().empty());
  std::filesystem::create_directory(dir.file("folder"));
  // The temporary stream closes at the end of its statement, so the text is written out before the
  // path is returned.
  auto write = [&](const char* name, const char* text) {
    std::ofstream(dir.file(name), std::ios::binary) << text;
    return dir.file(name);
  };
  struct Case {
    std::string path;
    const char* reason;
  };
  // The broken text is 6 bytes long, so byte 7 is where the parser meets the end of input.
  const Case cases[] = {
      {dir.file("absent.json"), "no such file"},
      {dir.file("folder"), "is a folder, not a file"},
      {write("broken.json", "{\"a\": "), "not valid JSON (at byte 7)"},
      {write("list.json", "[1, 2]"), "holds a JSON array, not an object"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(Settings::LoadFile(c.path, &reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
  std::string reason;
  auto loaded = Settings::LoadFile(write("good.json", "{\"net\": {\"timeout\": 7}}"), &reason);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetInt("net.timeout"), 7);
  EXPECT_TRUE(reason.empty());
}

}  // namespace
}  // namespace engine
