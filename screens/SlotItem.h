#pragma once
// The item cell every item grid uses: draws one item (grade frame, picture, level and enhance texts, new,
// equipped and set marks) and reports taps. Cells come from the object pool under kPoolKey.
//
//   auto* cell = pool->PopFromPool(SlotItem::kPoolKey, slotRoot)->GetComponent<SlotItem>();
//   cell->Init(item, false);   // clears the item's new flag, whatever noti says
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct SSItemData;

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class SlotItem : public engine::Component {
 public:
  static constexpr const char* kPoolKey = "SlotItem";

  std::shared_ptr<SSItemData> _itemData;
  // What a tap does; none = nothing.
  std::function<void(SlotItem*)> OnClickCell;

  engine::Ref<engine::ui::Button> _btnCell;
  engine::Ref<engine::ui::Image> _imgGradeBg;
  engine::Ref<engine::ui::Image> _imgItemIcon;
  engine::Ref<engine::ui::Text> _txtLevel;
  engine::Ref<engine::ui::Text> _txtEnhanceLv;
  engine::Ref<engine::ui::Text> _txtUltraEnhanceLv;
  engine::Ref<engine::SceneObject> _goEnhanceRoot;
  engine::Ref<engine::SceneObject> _goSkillIconRoot;
  engine::Ref<engine::ui::Image> _imgSkillIcon;
  engine::Ref<engine::SceneObject> _goSetItemIcon;
  engine::Ref<engine::SceneObject> _goNewIcon;
  engine::Ref<engine::SceneObject> _goEqIcon;
  engine::Ref<engine::SceneObject> _goSelectIcon;
  engine::Ref<engine::SceneObject> _goLock;
  engine::Ref<engine::SceneObject> _goFx;

  // Draws the item (none: the empty cell). The new and equipped marks show only with noti.
  void Init(std::shared_ptr<SSItemData> item, bool noti);
  // The set mark: shown for a set item while two or more pieces of its set are equipped.
  void RefreshSetItem();
  const std::shared_ptr<SSItemData>& GetItemData() const { return _itemData; }
  // Forgets the item; the drawing stays.
  void ClearItemData() { _itemData.reset(); }
  void OnClickButton();

  // The cell's tree with every optional part, on root (a UI object); the pool's template.
  static void Build(engine::SceneObject& root);
  // Registers the template under kPoolKey (idempotent).
  static void RegisterPrefab();

 protected:
  void Awake() override;

 private:
  // Once per cell, whether it woke before or after its button was set.
  void WireButton();
  bool buttonWired_ = false;
};
