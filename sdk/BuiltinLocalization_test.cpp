/*
 * Checks the built-in text table at three levels: lookups in a table made by hand, the real
 * content file loaded through a running engine and shown on labels, and input that can't be used.
 * Tables made by hand need Init before a lookup, while the engine's own table is indexed as it
 * loads.
 */
#include "sdk/BuiltinLocalization.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "sdk/TextLocalizer.h"

using engine::SystemLanguage;
using Zandrel::BuiltinLocalization;

namespace {

struct LanguageCase {
  SystemLanguage language;
  const char* key;
  const char* expected;
};

TEST(BuiltinLocalization, GetValueByTheDeviceLanguage) {
  BuiltinLocalization table({{"hello", "Hello", "안녕", "你好"}});
  table.Init();
  // Both Chinese and ChineseSimplified read the same column, but ChineseTraditional gets the key,
  // as Japanese does.
  const LanguageCase cases[] = {
      {SystemLanguage::Korean, "hello", "안녕"},
      {SystemLanguage::English, "hello", "Hello"},
      {SystemLanguage::Chinese, "hello", "你好"},
      {SystemLanguage::ChineseSimplified, "hello", "你好"},
      {SystemLanguage::ChineseTraditional, "hello", "hello"},
      {SystemLanguage::Japanese, "hello", "hello"},
      {SystemLanguage::Korean, "missing", "missing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.GetValue(c.key, c.language), c.expected)
        << engine::SystemLanguageName(c.language) << " " << c.key;
  }
}

TEST(BuiltinLocalization, LoadsTheContentRowsOncePerEngineAndFeedsLabels) {
  engine::Engine eng;
  eng.settings().Set("content.dir", std::string(KELVARIS_SOURCE_DIR) + "/content");
  eng.settings().Set("device.language", "Korean");
  BuiltinLocalization& table = BuiltinLocalization::Instance();
  EXPECT_EQ(&table, &BuiltinLocalization::Instance());
  EXPECT_FALSE(table.rows().empty());
  EXPECT_EQ(table.GetValue("sdk_yes"), "예");

  auto* label = engine::SceneObject::CreateUI("Label");
  // The label stays inactive until its text and key are set, so the localizer wakes up with its
  // key in place. The other label has no key and must keep its text.
  label->SetActive(false);
  label->AddComponent<engine::ui::Text>()->SetText("before");
  label->AddComponent<Zandrel::TextLocalizer>()->_key = "sdk_no";
  auto* untouched = engine::SceneObject::CreateUI("Untouched");
  untouched->AddComponent<engine::ui::Text>()->SetText("kept");
  untouched->AddComponent<Zandrel::TextLocalizer>();
  label->SetActive(true);
  eng.Step(0.02f);
  EXPECT_EQ(label->GetComponent<engine::ui::Text>()->text(), "아니요");
  EXPECT_EQ(untouched->GetComponent<engine::ui::Text>()->text(), "kept");
}

TEST(BuiltinLocalization, BadOrMissingRowsAnswerTheKey) {
  BuiltinLocalization table({{"a", "A", "가", "甲"}});
  EXPECT_FALSE(table.LoadJson("{not json"));
  EXPECT_FALSE(table.LoadJson(R"({"rows": []})"));
  EXPECT_EQ(table.rows().size(), 1u) << "a failed load keeps the rows";
  // Of the three entries only "b" survives: 7 is not an object and the last has no key. The load
  // replaces the old rows, so "a" then answers itself.
  EXPECT_TRUE(table.LoadJson(R"({"_localizedRows": [{"_key": "b", "_eng": "B"}, 7, {"_eng": "no key"}]})"));
  table.Init();
  EXPECT_EQ(table.GetValue("b", SystemLanguage::English), "B");
  EXPECT_EQ(table.GetValue("a", SystemLanguage::English), "a");

  engine::Engine eng;
  eng.settings().Set("content.dir", "/nonexistent-kelvaris-content");
  // Capturing must begin before Instance is first called, because the file is read, and the
  // warning logged, at that moment.
  engine::LogCapture log;
  EXPECT_EQ(BuiltinLocalization::Instance().GetValue("sdk_yes"), "sdk_yes");
  EXPECT_TRUE(log.Contains("cannot be read"));
}

}  // namespace
