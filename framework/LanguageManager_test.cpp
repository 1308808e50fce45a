/*
 * Runs the language manager in a test engine whose frames are stepped by hand, together with the
 * label, image and time-text code that reads it. Preferences, the device setting and the word
 * lists are set first, then a manager is woken, and results are read from its getters, from labels
 * or from captured logs. Text rows come from a small in-memory table or from JSON in the content
 * folder. The manager is a singleton, so a test that needs a second one destroys the first
 * immediately before creating it.
 */
#include "framework/LanguageManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/render/Assets.h"
#include "engine/store/MemoryStore.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LocalText.h"
#include "framework/StringUtil.h"
#include "framework/TextRowSource.h"
#include "framework/UIImageLocalizer.h"
#include "framework/Util.h"
#include "testing/GameTest.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SceneObject;
using engine::render::Assets;

namespace {

// The game's real content folder, so the tests that read it also check the shipped rows and word
// lists.
const std::string kContent = std::string(KELVARIS_SOURCE_DIR) + "/content";

struct TextRow {
  int id;
  std::string name;
  std::string desc;
};

// The text rows as the spec store answers them: a missing key or id logs its own error.
class TextTable : public TextRowSource {
 public:
  // Publishes itself as the current row source, so a test only has to keep the table in scope
  // while texts are read. Of two rows with the same name or id, the later one wins.
  explicit TextTable(const std::vector<TextRow>& rows) {
    for (const TextRow& r : rows) {
      byName_[r.name] = r.desc;
      byId_[r.id] = r.desc;
    }
    SetCurrent(this);
  }

  // The view points into the map's own string and is valid while the table lives. The transparent
  // std::less<> lets find take the string_view without building a string.
  std::optional<std::string_view> GetLanguageText(std::string_view name) const override {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    Debug::LogError("로컬데이터가 없습니다. name:" + std::string(name));
    return std::nullopt;
  }
  std::optional<std::string_view> GetLanguageText(int id) const override {
    auto it = byId_.find(id);
    if (it != byId_.end()) return it->second;
    Debug::LogError("로컬데이터가 없습니다. id:" + std::to_string(id));
    return std::nullopt;
  }

 private:
  std::map<std::string, std::string, std::less<>> byName_;
  std::map<int, std::string> byId_;
};

// Throws when the file cannot be parsed or a row lacks id, name or desc, so broken content fails
// the test instead of giving a short list.
std::vector<TextRow> ContentRows(const std::string& file) {
  std::ifstream in(kContent + "/" + file);
  nlohmann::json doc = nlohmann::json::parse(in);
  std::vector<TextRow> rows;
  for (const auto& r : doc) rows.push_back({r.at("id").get<int>(), r.at("name"), r.at("desc")});
  return rows;
}

// Reuses a registered font, so the same name gives the same pointer when several managers are
// built in one test; the label tests compare pointers.
engine::render::FontPtr Font(const char* name) {
  if (auto font = Assets::FindFont(name)) return font;
  return Assets::AddFont(name);
}

engine::render::SpritePtr MakeSprite(const char* name, engine::Vector2 size) {
  engine::render::Sprite s;
  s.name = name;
  s.size = size;
  return std::make_shared<const engine::render::Sprite>(std::move(s));
}

// Builds managers, labels and device settings for the tests on top of the shared game fixture.
class LanguageManagerTest : public kelvaris::testing::GameTest {
 protected:
  ~LanguageManagerTest() override {
    // The flag is static and outlives the test. Left true, it would let the next test's manager
    // apply a user record without waiting for the merge.
    MNData::IsDataLoaded = false;
  }

  // The manager as a scene builds it: values set before it wakes.
  LanguageManager* MakeManager(std::string names = "", std::string bad = "") {
    SceneObject* obj = SceneObject::Create("LanguageManager");
    // An inactive object keeps the component from waking when it is added. Waking reads the
    // word-list texts, so they have to be in place before SetActive(true).
    obj->SetActive(false);
    auto* lm = obj->AddComponent<LanguageManager>();
    lm->fontKR = Font("font-kr");
    lm->fontEN = Font("font-en");
    lm->fontJP = Font("font-jp");
    lm->fontCN_SC = Font("font-cn");
    lm->fontRU = Font("font-ru");
    lm->fontDE = Font("font-de");
    lm->fontVI = Font("font-vi");
    lm->nameEnAsset = std::move(names);
    lm->badEnAsset = std::move(bad);
    obj->SetActive(true);
    return lm;
  }
  LanguageManager* MakeManager(Language stored) {
    // The preference holds the enum's number, for example 2 for KR and 8 for VI, and must be
    // written before the manager wakes and reads it.
    plain->SetInt("LANGUAGE", static_cast<int>(stored));
    return MakeManager();
  }

  engine::ui::Text* MakeLabel() { return SceneObject::CreateUI("Label")->AddComponent<engine::ui::Text>(); }
  void SetDevice(const char* language) { eng.settings().Set("device.language", language); }

};

TEST_F(LanguageManagerTest, RecommendationFollowsTheDeviceLanguage) {
  const std::pair<const char*, Language> cases[] = {
      {"Korean", Language::KR},     {"ChineseTraditional", Language::TC}, {"ChineseSimplified", Language::SC},
      {"Chinese", Language::EN},    {"Japanese", Language::JP},           {"German", Language::DE},
      {"Russian", Language::RU},    {"Vietnamese", Language::VI},         {"English", Language::EN},
      {"Spanish", Language::EN},    {"Unknown", Language::EN},
  };
  // GetRecommand is static and reads the setting at the call, so no manager is needed and the
  // device can change between cases.
  for (const auto& [device, expected] : cases) {
    SetDevice(device);
    EXPECT_EQ(LanguageManager::GetRecommand(), expected) << device;
  }
}

TEST_F(LanguageManagerTest, CreationTakesTheStoredLanguageElseTheDevice) {
  SetDevice("German");
  {
    LanguageManager* lm = MakeManager();
    EXPECT_EQ(lm->Language(), Language::DE);
    EXPECT_FALSE(plain->Find("LANGUAGE"));  // the recommendation is not stored
    // Immediate destruction frees the singleton before the second manager is made in the same
    // frame.
    engine::Object::DestroyImmediate(lm->gameObject());
  }
  // The device is still German here, so getting JP proves that the stored preference goes first.
  LanguageManager* lm = MakeManager(Language::JP);
  EXPECT_EQ(lm->Language(), Language::JP);
  EXPECT_EQ(LanguageManager::Instance().get(), lm);
}

TEST_F(LanguageManagerTest, FirstRunAppliesTheUserRecordLanguageOnceTheMergeIsDone) {
  auto* data = SceneObject::Create("Data")->AddComponent<MNData>();
  data->userData.lan = "VI";
  LanguageManager* lm = MakeManager(Language::KR);
  // Three frames with the merge flag still false show that the waiting routine does not give up or
  // apply the record early.
  for (int i = 0; i < 3; ++i) eng.Step(0.1f);
  EXPECT_EQ(lm->Language(), Language::KR);  // waits for the merge

  MNData::IsDataLoaded = true;
  // Taken just before the step that applies the record, so the check below proves that the change
  // is saved exactly once.
  int saves = plain->saveCount();
  eng.Step(0.1f);
  EXPECT_EQ(lm->Language(), Language::VI);
  // VI is stored as its number, 8, not as the record's text.
  EXPECT_EQ(plain->GetInt("LANGUAGE"), 8);
  EXPECT_EQ(plain->saveCount(), saves + 1);

  data->userData.lan = "JP";  // one step only: later changes of the record are not followed
  eng.Step(0.1f);
  EXPECT_EQ(lm->Language(), Language::VI);
}

TEST_F(LanguageManagerTest, FirstRunIgnoresATextThatIsNoLanguageName) {
  auto* data = SceneObject::Create("Data")->AddComponent<MNData>();
  MNData::IsDataLoaded = true;  // after the store: creating one clears it
  // Near misses: an unknown word, the wrong case, a number, an empty text and a list of two names.
  // A parser that accepted numbers or lists would change the language for \"3\" or \"EN,KR\".
  for (const char* text : {"Klingon", "en", "3", "", "EN,KR"}) {
    data->userData.lan = text;
    // A manager applies the record a single time, so each text needs a new one. MakeManager also
    // writes KR again as the starting preference.
    LanguageManager* lm = MakeManager(Language::KR);
    eng.Step(0.1f);
    EXPECT_EQ(lm->Language(), Language::KR) << text;
    EXPECT_EQ(plain->GetInt("LANGUAGE"), 2) << text;
    engine::Object::DestroyImmediate(lm->gameObject());
  }
}

TEST_F(LanguageManagerTest, BuiltInTextsFallBackToEnglishWhereATranslationIsMissing) {
  LanguageManager* ru = MakeManager(Language::RU);
  EXPECT_EQ(ru->GetConfirmText(), "OKAY");
  EXPECT_EQ(ru->GetMesageText(), "MESSAGE");
  EXPECT_EQ(ru->GetTryAgainText(), "Please try again.");
  // The argument is EN but the Russian name is expected, because the getter answers for the
  // current language. The escapes keep the lookalike first letter visible.
  EXPECT_EQ(ru->GetLanguageNameText(Language::EN), "P\u0443\u0441\u0441\u043a\u0438\u0439");  // Latin P
  EXPECT_EQ(ru->GetRankingText(2), "2nd");
  // Kept past this manager's life: the VI text must differ from it, and the EN manager must return
  // exactly the same text, which proves the Russian fallback is the English one.
  std::string english = ru->GetItemSettlementText();
  engine::Object::DestroyImmediate(ru->gameObject());

  LanguageManager* vi = MakeManager(Language::VI);
  EXPECT_EQ(vi->GetMesageText(), "Tin nhắn");
  EXPECT_EQ(vi->GetStartText(), "START");
  EXPECT_NE(vi->GetItemSettlementText(), english);
  engine::Object::DestroyImmediate(vi->gameObject());

  LanguageManager* en = MakeManager(Language::EN);
  EXPECT_EQ(en->GetItemSettlementText(), english);
  EXPECT_EQ(en->GetRankingText(1), "1st");
  // 11 ends in 1 but takes \"th\"; choosing the suffix by the last digit alone would give
  // \"11st\".
  EXPECT_EQ(en->GetRankingText(11), "11th");
  engine::Object::DestroyImmediate(en->gameObject());

  LanguageManager* de = MakeManager(Language::DE);
  EXPECT_EQ(de->GetNeedNewVersionText(), "Öffne das Spiel erneut um neue Daten  zu laden.");
  EXPECT_EQ(de->GetRankingText(4), "4er Rang");
  engine::Object::DestroyImmediate(de->gameObject());

  LanguageManager* kr = MakeManager(Language::KR);
  EXPECT_EQ(kr->GetConfirmText(), "확인");
  EXPECT_EQ(kr->GetRankingText(3), "3위");
  std::string notice = kr->GetItemSettlementText();
  // Checks just the colour tags of the long notice, so its wording can change without breaking the
  // test while a lost tag still fails it.
  for (const char* tag : {"<color=white>", "<color=#0041FF>", "<color=#FF00D7>", "<color=red>"}) {
    EXPECT_NE(notice.find(tag), std::string::npos) << tag;
  }
  engine::Object::DestroyImmediate(kr->gameObject());

  LanguageManager* sc = MakeManager(Language::SC);
  EXPECT_EQ(sc->GetRankingText(3), "第3名");
  engine::Object::DestroyImmediate(sc->gameObject());

  // VI, at 8, is the highest language, so 9 is the first value past the range. The texts turn
  // empty, while the font still falls back to the Korean one.
  LanguageManager* bad = MakeManager(static_cast<Language>(9));
  EXPECT_EQ(bad->GetConfirmText(), "");
  EXPECT_EQ(bad->GetMesageText(), "");
  EXPECT_EQ(bad->GetFont(), bad->fontKR);
}

TEST_F(LanguageManagerTest, LabelsGetTheLanguageFontComparedByName) {
  LanguageManager* ru = MakeManager(Language::RU);
  engine::ui::Text* label = MakeLabel();
  // Starts with a font of another name, so SetText has to replace it as well as write the text.
  label->SetFont(Font("other"));
  ru->SetText(label, "Привет");
  EXPECT_EQ(label->font(), ru->fontRU);
  EXPECT_EQ(label->text(), "Привет");
  engine::Object::DestroyImmediate(ru->gameObject());

  LanguageManager* tc = MakeManager(Language::TC);
  // A label without a font has no name to compare and must simply receive the language's font,
  // here the one TC shares with SC.
  engine::ui::Text* bare = MakeLabel();
  tc->SetText(bare, "x");
  EXPECT_EQ(bare->font(), tc->fontCN_SC);
  // Another font object of the same name is kept.
  auto twin = std::make_shared<const engine::render::Font>(engine::render::Font{"font-cn"});
  label->SetFont(twin);
  tc->SetFont(label);
  // Compares pointers: the label must still hold the twin, not the manager's own \"font-cn\"
  // object.
  EXPECT_EQ(label->font(), twin);

  LogCapture log;
  tc->SetText(nullptr, "x");
  tc->SetText(nullptr, LanguageID::local_304);
  tc->SetFont(nullptr);
  // Three calls with a null label but two log lines: both SetText forms report it, SetFont stays
  // silent.
  EXPECT_EQ(log.Count("WARNINIG!!!!!!! uiText is null"), 2);
}

TEST_F(LanguageManagerTest, TextsByKeyAndIdReadTheSameRows) {
  // Declared before the manager and kept for the whole test, since the lookups go through the
  // published table.
  TextTable rows(ContentRows("kelvaris-ss-EN-1.json"));
  LanguageManager* lm = MakeManager(Language::EN);
  std::string text = lm->GetText("local_304");
  EXPECT_FALSE(text.empty());
  // 800191 is the id of the row named local_304, so key, number and enum value must all lead to
  // one text.
  EXPECT_EQ(lm->GetText(800191), text);
  EXPECT_EQ(lm->GetText(LanguageID::local_304), text);

  engine::ui::Text* label = MakeLabel();
  lm->SetText(label, LanguageID::local_304);
  EXPECT_EQ(label->text(), text);
  EXPECT_EQ(label->font(), lm->fontEN);

  // Starts after the successful lookups, so the single entry counted below belongs to the missing
  // key alone. That error comes from the table; the manager adds none of its own.
  LogCapture log;
  EXPECT_EQ(lm->GetText("local_12"), "");
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.Count("로컬데이터가 없습니다. name:local_12"), 1);
  EXPECT_EQ(lm->GetText(12), "");
  EXPECT_EQ(log.Count("로컬데이터가 없습니다. id:12"), 1);
}

TEST_F(LanguageManagerTest, NoRowSourceGivesEmptyTextsWithoutALog) {
  LanguageManager* lm = MakeManager(Language::EN);
  {
    // The table dies at the end of this block and must leave no source published; the text would
    // otherwise be read from a destroyed object.
    TextTable rows({{800191, "local_304", "gone with its store"}});
  }
  LogCapture log;
  EXPECT_EQ(TextRowSource::Current(), nullptr);
  EXPECT_EQ(lm->GetText("local_304"), "");
  EXPECT_EQ(lm->GetText(800191), "");
  EXPECT_TRUE(log.entries().empty());
}

// Ties the LanguageID enum to the content: a row renumbered or removed in the JSON fails here
// before a label shows the wrong text.
TEST_F(LanguageManagerTest, EveryTypedIdIsARowOfTheContent) {
  std::map<std::string, int> ids;
  for (const TextRow& r : ContentRows("kelvaris-ss-EN-1.json")) ids[r.name] = r.id;
  const auto& members = engine::text::EnumNames<LanguageID>().members();
  // Pins the number of members, so the loop cannot pass merely because the name table came back
  // empty or short.
  EXPECT_EQ(members.size(), 481u);
  for (const auto& [value, name] : members) {
    auto it = ids.find(std::string(name));
    // Has to be an ASSERT, because the next line dereferences the iterator.
    ASSERT_NE(it, ids.end()) << name;
    EXPECT_EQ(it->second, static_cast<int>(value)) << name;
  }
  EXPECT_EQ(static_cast<int>(LanguageID::local_304), 800191);
  // Ids cannot be worked out from the key number: 304 to 414 is 110 keys, but 800191 to 800303 is
  // 112 ids.
  EXPECT_EQ(static_cast<int>(LanguageID::local_414), 800303);
  EXPECT_EQ(engine::text::EnumToString(LanguageID::heroDesc_100), "heroDesc_100");
}

TEST_F(LanguageManagerTest, LocalTextFillsItsLabelFromItsKey) {
  TextTable rows({{1, "local_x", "x{0}"}});
  MakeManager(Language::EN);
  struct Case {
    const char* parameter;
    const char* shown;
  };
  // An empty parameter skips formatting, so the placeholder stays in the text; with \"5\" it is
  // replaced.
  for (const Case& c : {Case{"", "x{0}"}, Case{"5", "x5"}}) {
    SceneObject* obj = SceneObject::CreateUI("Label");
    auto* label = obj->AddComponent<engine::ui::Text>();
    auto* local = obj->AddComponent<LocalText>();
    // Key and parameter must be set before the step, because that frame runs Start, which fills
    // the label straight away when a manager exists.
    local->_key = "local_x";
    local->_parameter = c.parameter;
    eng.Step(0.1f);
    EXPECT_EQ(label->text(), c.shown) << c.parameter;
    EXPECT_EQ(label->font(), nullptr);  // the font is the scene's
  }
}

TEST_F(LanguageManagerTest, LocalTextWaitsOneFrameForTheManager) {
  TextTable rows({{1, "local_x", "late"}});
  auto makeLabel = [] {
    SceneObject* obj = SceneObject::CreateUI("Label");
    auto* label = obj->AddComponent<engine::ui::Text>();
    label->SetText("scene");
    obj->AddComponent<LocalText>()->_key = "local_x";
    return label;
  };
  engine::ui::Text* early = makeLabel();
  eng.Step(0.1f);  // starts without a manager
  MakeManager(Language::EN);
  // The routine begun in the previous frame resumes here, finds the new manager and fills the
  // label.
  eng.Step(0.1f);
  EXPECT_EQ(early->text(), "late");

  engine::Object::DestroyImmediate(LanguageManager::Instance()->gameObject());
  engine::ui::Text* orphan = makeLabel();
  // The first step runs Start and the second uses up the one retry, so the manager created
  // afterwards comes too late and the scene's text stays.
  eng.Step(0.1f);
  eng.Step(0.1f);
  MakeManager(Language::EN);
  eng.Step(0.1f);
  EXPECT_EQ(orphan->text(), "scene");  // never refreshes by itself
}

TEST_F(LanguageManagerTest, CanUseNickRefusesWholeNamesIgnoringCase) {
  LanguageManager* lm = MakeManager("", "Admin\nGM\n");
  // Whole names match in either case, but \"admin1\" and \"my admin\" pass because a listed word
  // inside a longer name is not a match.
  const std::pair<const char*, bool> cases[] = {
      {"admin", false}, {"ADMIN", false}, {"gm", false}, {"admin1", true}, {"my admin", true}, {"", true},
  };
  for (const auto& [nick, allowed] : cases) EXPECT_EQ(lm->CanUseNick(nick), allowed) << nick;
  engine::Object::DestroyImmediate(lm->gameObject());

  // With empty lists nothing is forbidden, and the opponent name is empty instead of an index into
  // an empty list.
  LanguageManager* open = MakeManager();
  EXPECT_TRUE(open->CanUseNick("Admin"));
  EXPECT_EQ(open->GetAIName(), "");
}

TEST_F(LanguageManagerTest, WordListsEndAtTheFirstBlankLine) {
  using List = std::vector<std::string>;
  EXPECT_EQ(LanguageManager::ReadWordList("a\nb\n\nc"), (List{"a", "b"}));
  // Windows line ends: the carriage return must neither stay on the words nor keep the blank line
  // from counting as empty.
  EXPECT_EQ(LanguageManager::ReadWordList("a\r\nb\r\n\r\nc\r\n"), (List{"a", "b"}));
  EXPECT_EQ(LanguageManager::ReadWordList("a\nb"), (List{"a", "b"}));
  // A blank first line ends the list before it begins.
  EXPECT_EQ(LanguageManager::ReadWordList("\na"), List{});

  // Cassian and y stand after a blank line, so they must not reach the lists read on waking.
  LanguageManager* lm = MakeManager("Aldric\nBrenna\n\nCassian", "x\n\ny");
  EXPECT_EQ(lm->names, (List{"Aldric", "Brenna"}));
  EXPECT_EQ(lm->badNames, List{"x"});
  std::string ai = lm->GetAIName();
  // The pick is random, so either remaining name is accepted.
  EXPECT_TRUE(ai == "Aldric" || ai == "Brenna") << ai;
}

TEST_F(LanguageManagerTest, ContentAssetsGiveFontsAndWordLists) {
  // The setting must be in place before UseContentAssets builds the word-list paths from it, and
  // that call must come before the object wakes.
  eng.settings().Set("content.dir", kContent);
  SceneObject* obj = SceneObject::Create("LanguageManager");
  obj->SetActive(false);
  auto* lm = obj->AddComponent<LanguageManager>();
  lm->UseContentAssets();
  obj->SetActive(true);
  for (const auto* font : {&lm->fontKR, &lm->fontEN, &lm->fontJP, &lm->fontCN_SC, &lm->fontRU, &lm->fontDE,
                           &lm->fontVI}) {
    ASSERT_TRUE(*font);
    // The registry must return the very object the manager holds, not a second font of the same
    // name.
    EXPECT_EQ(Assets::FindFont((*font)->name), *font);
  }
  EXPECT_FALSE(lm->names.empty());
  EXPECT_FALSE(lm->CanUseNick("ADMIN"));
  EXPECT_TRUE(lm->CanUseNick("Hero123"));
}

TEST_F(LanguageManagerTest, ImageLocalizerSwapsTheSpriteOneSecondAfterStart) {
  struct Case {
    Language language;
    const char* sprite;
  };
  // KR and SC have sprites of their own. DE has none in the localizer, so the scene's sprite must
  // stay, though the image is still switched on.
  for (const Case& c : {Case{Language::KR, "kr"}, Case{Language::SC, "sc"}, Case{Language::DE, "scene"}}) {
    LanguageManager* lm = MakeManager(c.language);
    SceneObject* obj = SceneObject::CreateUI("Logo");
    auto* image = obj->AddComponent<engine::ui::Image>();
    image->SetSprite(MakeSprite("scene", {10, 10}));
    // Starts hidden, so the checks can tell that the localizer shows the image after its wait.
    image->SetEnabled(false);
    auto* localizer = obj->AddComponent<UIImageLocalizer>();
    auto sprite = [](const char* name) { return MakeSprite(name, {200, 80}); };
    localizer->krSprite = sprite("kr");
    localizer->enSprite = sprite("en");
    localizer->jpSprite = sprite("jp");
    localizer->scSprite = sprite("sc");
    localizer->tcSprite = sprite("tc");
    // Three steps make 0.75 s, short of the one-second wait, so nothing may have changed yet.
    for (int i = 0; i < 3; ++i) eng.Step(0.25f);
    EXPECT_EQ(image->spriteName(), "scene");
    EXPECT_FALSE(image->enabled());
    // Two more steps reach 1.25 s, which leaves one frame of slack past the second.
    eng.Step(0.25f);
    eng.Step(0.25f);
    EXPECT_EQ(image->spriteName(), c.sprite);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(localizer->image.get(), image);
    // The rectangle follows the sprite shown: 200 by 80 after a swap, 10 by 10 for DE.
    EXPECT_EQ(obj->rectTransform()->sizeDelta(), image->sprite()->size);
    engine::Object::DestroyImmediate(obj);
    engine::Object::DestroyImmediate(lm->gameObject());
  }
}

TEST_F(LanguageManagerTest, TimeTextsReadTheManager) {
  TextTable rows({{1, "local_261", "h"}, {2, "local_263", "s"}});
  // One hour, no minutes, five seconds: the zero part is left out, and without a manager the unit
  // texts are empty.
  EXPECT_EQ(kelvaris::Util::GetTime(engine::TimeSpan(1, 0, 5)), " 1 5");  // no manager: numbers only
  EXPECT_EQ(StringUtil::GetLeftTimeString(59, false), "59S");
  MakeManager(Language::KR);
  EXPECT_EQ(kelvaris::Util::GetTime(engine::TimeSpan(1, 0, 5)), " 1h 5s");
  // The row for local_263 says \"s\", yet the Korean unit appears, so this text follows the
  // manager's language and not the row table.
  EXPECT_EQ(StringUtil::GetLeftTimeString(59, false), "59초");
}

}  // namespace
