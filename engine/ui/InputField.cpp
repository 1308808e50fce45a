/*
 * Edits a UTF-8 string one character at a time and mirrors it into a label. Typed input is
 * decoded, filtered by content type and limit, then passed to Set, which stores the text,
 * refreshes the label and raises the change event. Typing and Backspace work only while the field
 * is focused. Focus starts by click or submit and ends by submit, deselection, a line break in
 * most line types, or disabling. Lengths are counted in UTF-16 units, not bytes.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Decodes one UTF-8 sequence at i; malformed bytes give U+FFFD and advance one byte.
char32_t Next(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so three bytes. A stray
  // continuation byte gives 0.
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    unsigned char cc = b(i + static_cast<size_t>(k));
    if ((cc >> 6) != 2) {
      // Only the lead byte is skipped, so C3 41 yields U+FFFD and then 'A'.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<size_t>(len);
  return cp;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

int InputField::Utf16Length(std::string_view utf8) {
  int n = 0;
  // Characters from U+10000 up count as two, as a surrogate pair would.
  for (size_t i = 0; i < utf8.size();) n += Next(utf8, i) >= 0x10000 ? 2 : 1;
  return n;
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  // Passing the current text through Set cuts it to the new limit and notifies if it changed.
  Set(text_, true);
}

void InputField::Set(std::string text, bool notify) {
  if (characterLimit_ > 0 && Utf16Length(text) > characterLimit_) {
    std::string cut;
    int units = 0;
    for (size_t i = 0; i < text.size();) {
      char32_t cp = Next(text, i);
      int w = cp >= 0x10000 ? 2 : 1;
      // A pair is never split: with limit 3, "ab" plus an emoji needs 4 and stays "ab".
      if (units + w > characterLimit_) break;
      units += w;
      Append(cut, cp);
    }
    text = std::move(cut);
  }
  // Unchanged text raises no event, so a listener that sets the same text again does not loop.
  if (text == text_) return;
  text_ = std::move(text);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

bool InputField::Accepts(char32_t c) const {
  // U+FFFD is what Next gives for malformed bytes, so those are dropped here.
  if (c == 0xFFFD || c < 0x20) return false;
  switch (contentType) {
    case ContentType::IntegerNumber:
      // Typing only appends, so empty text means the minus would come first.
      return IsDigit(c) || (c == '-' && text_.empty());
    case ContentType::DecimalNumber:
      return IsDigit(c) || (c == '-' && text_.empty()) || (c == '.' && text_.find('.') == std::string::npos);
    case ContentType::Pin:
      return IsDigit(c);
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    default:
      return true;
  }
}

void InputField::Type(std::string_view utf8) {
  if (!focused_ || readOnly) return;
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = Next(utf8, i);
    // Tested before Accepts, which refuses everything below 0x20 and would drop line breaks in
    // multi-line fields too.
    if (c == '\n' || c == '\r') {
      if (lineType != LineType::MultiLineNewline) {
        DeactivateInputField();
        return;
      }
    } else if (!Accepts(c)) {
      continue;
    }
    int w = c >= 0x10000 ? 2 : 1;
    // Skips rather than stops: with one unit left an emoji is passed over but a following "a"
    // still fits.
    if (characterLimit_ > 0 && Utf16Length(text_) + w > characterLimit_) continue;
    std::string next = text_;
    Append(next, c);
    Set(std::move(next), true);
    if (!focused_) return;  // a listener ended the edit
  }
}

void InputField::Backspace() {
  if (!focused_ || readOnly || text_.empty()) return;
  // Steps back over continuation bytes to the lead byte, so C3 A9 is removed whole.
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  Set(text_.substr(0, end), true);
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable() || focused_) return;
  // Set before selecting, so a nested activation returns at the check above.
  focused_ = true;
  if (EventSystem* es = EventSystem::Find(); es && es->currentSelectedGameObject() != gameObject()) {
    es->SetSelectedGameObject(gameObject());
  }
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates again does not raise it twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (focused_) {
    DeactivateInputField();
  } else {
    ActivateInputField();
  }
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // Clears the flag directly, so disabling ends the edit without onEndEdit.
  focused_ = false;
  Selectable::OnDisable();
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.get()) {
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
      // One mark per UTF-16 unit, so "1234" shows four.
      label->SetText(std::string(static_cast<size_t>(Utf16Length(text_)), asteriskChar));
    } else {
      label->SetText(text_);
    }
  }
  if (Graphic* ph = placeholder.get()) ph->SetEnabled(text_.empty());
}

}  // namespace engine::ui
