/*
 * Fills one recycled chat row: it shows one of the two bubbles, sets the portrait and writes into
 * the labels of the visible side.
 */
#include "online/ChatBoxElement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/IndexGuard.h"
#include "ui_kit/UETool.h"

void ChatBoxElement::SetContent(const std::string& sender, const std::string& text, bool mine, int32_t heroIdx,
                                int32_t level, const std::string& nickname) {
  if (myRect) myRect->gameObject()->SetActive(mine);
  if (otherRect) otherRect->gameObject()->SetActive(!mine);
  chatterName = sender;
  const int32_t hero = kelvaris::IndexGuard::Hero(heroIdx);
  if (engine::ui::Image* portrait = portraitImage.get()) {
    // An index outside portraits leaves the sprite as it is.
    if (hero >= 0 && static_cast<size_t>(hero) < portraits.size()) portrait->SetSpriteByName(portraits[hero]);
  }
  const std::string shown = engine::ui::Text::EscapeTags(text);
  if (mine) {
    if (myText) myText->SetText(shown);
  } else {
    if (nameText) {
      // Nickname and level are joined after the nickname is escaped, so the colour tags round the
      // level stay live: level 12 shows as an orange "[Lv.12]".
      nameText->SetText(engine::ui::Text::EscapeTags(nickname) + " " +
                        UETool::ConvertToColorRichText("orange", engine::text::Format("[Lv.{0}]", level)));
    }
    if (otherText) otherText->SetText(shown);
  }
  // This comes after the texts are set, because the rebuild has to measure the new ones.
  for (const auto& group : layoutGroups) {
    if (engine::RectTransform* rt = group.get()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  }
}
