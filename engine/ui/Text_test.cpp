/*
 * Checks how labels strip, escape and store their text, how fonts are chosen by name, and how
 * sprite and texture images get their native size. The stripping test calls a static function on a
 * table of strings; the others create an Engine before they build scene objects. Failed lookups
 * run under a LogCapture, created just before the call expected to fail.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/Assets.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The cases mark the border between tag and text: a value-less "<color=>" stays while its closing
// tag goes, an unknown name stays whole, and a '<' without a '>' is copied to the end.
TEST(UiText, StripTagsRemovesRichTextOnly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"<color=white>Common</color>, <color=#0041FF>Rare</color>", "Common, Rare"},
      {"<b>bold</b> <i>it</i> <size=30>big</size>", "bold it big"},
      {"a < b and c > d", "a < b and c > d"},
      {"<color=>x</color>", "<color=>x"},
      {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
      {"icon <quad material=1 size=20 x=0.1 y=0.1 width=0.5 height=0.5> here", "icon  here"},
      {"unclosed <color=red", "unclosed <color=red"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text::StripTags(c.in), c.out) << c.in;
}

TEST(UiText, EscapedOutsideTextReadsAsTypedInsideTags) {
  // The last literal is split in two because a hex escape takes every hex digit that follows it,
  // and 'b' is one: joined up, "\xA0b" would be read as a single escape.
  const char* names[] = {
      "<b>x</b>", "<color=red>A", "a<b", "</", "<", "Player_7", "\xED\x95\x9C\xEA\xB8\x80<i>\xE5\x90\x8D</i>",
      "</color></size>", "<quad material=1>", "<\xE2\x81\xA0" "b>",  // a typed joiner stays
  };
  Engine eng;
  auto* label = SceneObject::CreateUI("Label")->AddComponent<Text>();
  for (const char* name : names) {
    // A typed joiner survives because escaping adds a second one after the '<' and stripping
    // removes only one.
    const std::string escaped = Text::EscapeTags(name);
    label->SetText(escaped);
    EXPECT_EQ(label->plainText(), name) << name;
    // Between the game's own tags only those tags go: nothing typed closes or opens one.
    label->SetText("<color=#FFD700><size=30>" + escaped + "</size></color>");
    EXPECT_EQ(label->plainText(), name) << name;
  }
  EXPECT_EQ(Text::EscapeTags("plain name"), "plain name");
}

TEST(UiText, KeepsTextVerbatimAndFontsByName) {
  Engine eng;
  render::Assets::AddFont("fontEN");
  auto* o = SceneObject::CreateUI("Label");
  auto* t = o->AddComponent<Text>();
  t->SetText("<color=red> Verkauf</color>");
  EXPECT_EQ(t->text(), "<color=red> Verkauf</color>");
  EXPECT_EQ(t->plainText(), " Verkauf");
  auto* world = SceneObject::Create("Damage")->AddComponent<render::TextMesh>();
  world->SetText("<b>12</b>");
  EXPECT_EQ(world->text(), "<b>12</b>");
  EXPECT_TRUE(t->SetFontByName("fontEN"));
  LogCapture log;
  EXPECT_FALSE(t->SetFontByName("fontXX"));
  // The failed lookup must leave the earlier font in place, not clear it.
  EXPECT_EQ(t->fontName(), "fontEN");
  EXPECT_TRUE(log.Contains("fontXX"));
}

TEST(UiImage, NativeSizeAndFillAmount) {
  Engine eng;
  auto sprite = render::Assets::AddSprite("skill_5", {128, 64}, 200.0f);
  auto* canvas = SceneObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  auto* o = SceneObject::CreateUI("Icon", canvas);
  auto* img = o->AddComponent<Image>();
  EXPECT_TRUE(img->SetSpriteByName("skill_5"));
  EXPECT_EQ(img->sprite(), sprite);
  img->SetNativeSize();  // 200 pixels per unit over the canvas's 100: half size
  EXPECT_EQ(o->rectTransform()->sizeDelta(), Vector2(64, 32));
  // Out-of-range amounts are clamped, not refused: 1.5 reads back as 1 and -0.5 as 0.
  img->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
  img->SetFillAmount(-0.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.0f);
  LogCapture log;
  EXPECT_FALSE(img->SetSpriteByName("missing"));
  // Unlike a label's font, the sprite does not survive a failed lookup: the name is empty
  // afterwards.
  EXPECT_EQ(img->spriteName(), "");

  auto* photo = SceneObject::CreateUI("Photo", canvas)->AddComponent<RawImage>();
  photo->SetTexture(render::Assets::AddTexture("banner", 512, 256));
  // The native size follows the part of the texture shown: half of 512 is 256 wide, the full
  // height stays 256.
  photo->uvRect = {0, 0, 0.5f, 1};
  photo->SetNativeSize();
  EXPECT_EQ(photo->rectTransform()->sizeDelta(), Vector2(256, 256));
}

}  // namespace
