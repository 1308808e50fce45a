/*
 * Decides which angle-bracket runs count as rich-text tags, and removes or defuses them.
 * EscapeTags and StripTags are a pair: one puts a joiner after each '<', the other takes exactly
 * one joiner back off before it looks for a tag. The rest sets a label's starting colour and finds
 * its font by name.
 */
#include "engine/ui/Text.h"

#include "engine/core/Debug.h"
#include "engine/render/Assets.h"

namespace engine::ui {

namespace {

bool IsTagName(std::string_view n) { return n == "b" || n == "i" || n == "color" || n == "size" || n == "material"; }

// Takes what lies between '<' and '>'. "color=red" and "/color" pass; "color=" and "/color=red" do
// not, nor does " b and c ", whose name ends at the leading space and so is empty.
bool IsTag(std::string_view body) {
  bool closing = !body.empty() && body.front() == '/';
  if (closing) body.remove_prefix(1);
  size_t eq = body.find('=');
  std::string_view name = body.substr(0, body.find_first_of(" ="));
  bool hasValue = eq != std::string_view::npos && eq + 1 < body.size();
  if (closing) return eq == std::string_view::npos && IsTagName(name);
  if (name == "b" || name == "i") return eq == std::string_view::npos;
  if (IsTagName(name)) return hasValue;
  return name == "quad";
}

}  // namespace

Text::Text() { SetColor(Color(0.196078435f, 0.196078435f, 0.196078435f, 1.0f)); }

const std::string& Text::fontName() const {
  static const std::string none;
  return font_ ? font_->name : none;
}

bool Text::SetFontByName(std::string_view name) {
  render::FontPtr f = render::Assets::FindFont(name);
  if (!f) {
    Debug::LogWarning("Text: unknown font " + std::string(name));
    return false;
  }
  font_ = std::move(f);
  return true;
}

std::string Text::StripTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      // Must come before the tag check: for '<', joiner, "b>" it writes '<' and skips 1 + 3 bytes,
      // so "b>" is then copied as plain text.
      if (text.substr(i + 1, kTagJoiner.size()) == kTagJoiner) {
        out.push_back('<');
        i += 1 + kTagJoiner.size();
        continue;
      }
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos && IsTag(text.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

std::string Text::EscapeTags(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    out.push_back(c);
    if (c == '<') out.append(kTagJoiner);
  }
  return out;
}

}  // namespace engine::ui
