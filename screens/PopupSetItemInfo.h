#pragma once
// The detail panel of one set item: its set's three bonus texts, the item's cell and its stat lines.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SlotItem;
struct SSItemData;
namespace engine::ui {
class Text;
}

class PopupSetItemInfo : public engine::Component {
 public:
  engine::Ref<SlotItem> _infoCell;
  std::vector<engine::Ref<engine::ui::Text>> _txtStats;
  // The 2-, 4- and 6-piece bonus texts.
  std::vector<engine::Ref<engine::ui::Text>> _txtSetItemDesc;
  std::shared_ptr<SSItemData> _baseItemData;
  int32_t _skillIdx = 0;

  // Fades the panel in on the item; with no item it opens and fills nothing.
  void Init(std::shared_ptr<SSItemData> item);
  void OnClickMovi();
  void RefreshText() {}
};
