#pragma once
// A world text: the text (rich-text tags kept) and how it would be laid out.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/render/TextAnchor.h"

namespace engine::render {

class TextMesh : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  FontPtr font;
  int fontSize = 0;  // 0: the font's own size
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  FontStyle fontStyle = FontStyle::Normal;
  // On: the text shrinks or grows to fit its box.
  bool enableAutoSizing = false;
  bool richText = true;
  int sortingOrder = 0;

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  std::string text_;
  Color color_ = Color::white();
};

}  // namespace engine::render
