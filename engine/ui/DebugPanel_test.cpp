/*
 * Registers options on a debug panel, checks that bad ones are refused, and clicks the resulting
 * buttons by their path in the object tree.
 */
#include "engine/ui/DebugPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "testing/engine/UiDriver.h"

using engine::ui::DebugPanel;
using kelvaris::testing::UiDriver;

namespace {

TEST(DebugPanel, ListsTheOptionsAsButtonsAndATapRunsOne) {
  engine::Engine eng;
  DebugPanel* panel = DebugPanel::Create();
  std::vector<std::string> ran;
  EXPECT_TRUE(panel->Add("First", [&] { ran.push_back("First"); }));
  EXPECT_TRUE(panel->Add("Second", [&] { ran.push_back("Second"); }));
  {
    // Captures the log in this scope to check that each of the three refusals (repeated name,
    // empty name, null action) writes exactly one entry.
    engine::LogCapture log;
    EXPECT_FALSE(panel->Add("First", [&] { ran.push_back("again"); }));
    EXPECT_FALSE(panel->Add("", [] {}));
    EXPECT_FALSE(panel->Add("Empty", nullptr));
    EXPECT_EQ(log.entries().size(), 3u);
  }
  EXPECT_EQ(panel->Names(), (std::vector<std::string>{"First", "Second"}));

  UiDriver ui;
  EXPECT_EQ(ui.Text("DebugPanel/Options/Second"), "Second");
  ASSERT_TRUE(ui.Click("DebugPanel/Options/Second"));
  ASSERT_TRUE(ui.Click("DebugPanel/Options/First"));
  ASSERT_TRUE(ui.Click("DebugPanel/Options/Second"));
  // The order follows the clicks, not the registration, and the refused duplicate of First never
  // replaced the original action.
  EXPECT_EQ(ran, (std::vector<std::string>{"Second", "First", "Second"}));
}

}  // namespace
