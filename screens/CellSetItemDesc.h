#pragma once
// One set in the set-item collection: its six pieces (locked until owned), the bonus texts in an
// expandable description, a video link and a button that equips every owned piece of the set.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class SlotItem;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}

class CellSetItemDesc : public engine::Component {
 public:
  static constexpr float kResizeTime = 0.2f;
  // A description button lower than this (world y) scrolls the collection up as it opens or closes.
  static constexpr float kLowButtonY = -2.3f;
  // The accessory piece that needs two copies.
  static constexpr int32_t kSecondAccessory = 5;

  std::vector<engine::Ref<SlotItem>> _cellList;
  engine::Ref<engine::SceneObject> _goDescRoot;
  engine::Ref<engine::SceneObject> _goAutoEqBtn;
  engine::Ref<engine::ui::Text> _txtSet2;
  engine::Ref<engine::ui::Text> _txtSet4;
  engine::Ref<engine::ui::Text> _txtSet6;
  engine::Ref<engine::ui::Text> _txtTitle;
  engine::Ref<engine::ui::Text> _txtDescBtn;
  int32_t _skillIdx = 0;
  engine::Ref<engine::RectTransform> _rtDesc;
  float _openSizeY = 588.3582f;
  float _closeSizeY = 210.6812f;
  bool _isOpenDesc = false;
  int32_t _haveCnt = 0;
  engine::Ref<engine::Transform> _tsSwichBtn;
  engine::Ref<engine::Transform> _txArrow;

  // The description button: closes an open description, opens a closed one.
  void OnClickDescSwich();
  // Equips every owned, unequipped piece of the set on the current preset.
  void OnClickAutoEq();
  void OnClickMovi();

  void OpenDesc();
  // init: the collection's own reset, which never scrolls.
  void CloseDesc(bool init);
  // The pieces, their locks and the equip-all button, then the description button.
  void RefreshPieces();
  void RefreshDescBtn();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ScrollUpWhenLow() const;
};
