#pragma once
// A label. The text is kept verbatim, rich-text tags included; StripTags gives what a player reads.
#include <string>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

using render::FontStyle;
using render::TextAnchor;

class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const render::FontPtr& font() const { return font_; }
  void SetFont(render::FontPtr font) { font_ = std::move(font); }
  // "" when the label has no font.
  const std::string& fontName() const;
  // From the registry; an unknown name leaves the font as it was (logged) and answers false.
  bool SetFontByName(std::string_view name);

  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  float lineSpacing = 1.0f;
  bool resizeTextForBestFit = false;

  std::string plainText() const { return StripTags(text_); }
  // Removes the rich-text tags (b, i, color, size, material, quad); other '<' text stays. The joiner
  // EscapeTags puts after a '<' goes too, so an escaped text reads as it was typed.
  static std::string StripTags(std::string_view text);
  // Text from outside (a nickname, another player's words) made safe for a rich-text label: an
  // invisible word joiner (U+2060) after every '<' keeps any tag in it from taking effect.
  static std::string EscapeTags(std::string_view text);
  static constexpr std::string_view kTagJoiner = "\xE2\x81\xA0";

 private:
  std::string text_;
  render::FontPtr font_;
};

}  // namespace engine::ui
