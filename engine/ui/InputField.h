#pragma once
// A text field. The character limit counts UTF-16 code units (0: none). Typing adds characters
// at the end one by one as a keyboard does: each accepted one changes the text and fires
// onValueChanged; a character the content type refuses, or one past the limit, is dropped.
// Return ends the edit unless the line type takes new lines. Leaving the field (deactivation,
// deselection) fires onEndEdit once per edit. The label shows the text (asterisks for passwords
// and pins); the placeholder shows while the text is empty.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;
class Graphic;

enum class ContentType {
  Standard,
  Autocorrected,
  IntegerNumber,
  DecimalNumber,
  Alphanumeric,
  Name,
  EmailAddress,
  Password,
  Pin
};
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  const std::string& text() const { return text_; }
  // Cut to the character limit; fires onValueChanged when it changes.
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  char asteriskChar = '*';
  bool readOnly = false;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Keyboard input while focused (UTF-8); ignored when not focused or read-only.
  void Type(std::string_view utf8);
  void Backspace();

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  // UTF-16 code units of a UTF-8 text.
  static int Utf16Length(std::string_view utf8);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  bool Accepts(char32_t c) const;
  void UpdateLabel();

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace engine::ui
