#pragma once
// One row of the refund notice: an item before and after its ultra grades were taken back, and the
// jewels paid for it.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SlotItem;
struct SSItemData;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

class CompensationEnhanceCell : public engine::Component {
 public:
  static constexpr const char* kPath = "Prefabs/UI/Popups/CompensationEnhanceCell";

  engine::Ref<SlotItem> beforeItem;
  engine::Ref<SlotItem> afterItem;
  engine::Ref<engine::ui::Text> jewelText;

  // Both cells drawn with their marks, and "x" + jewels.
  void Init(std::shared_ptr<SSItemData> before, std::shared_ptr<SSItemData> after, int32_t jewels);

  // The row's tree: "beforeItem", "afterItem", "jewelText". Registered under kPath by the notice.
  static void Build(engine::SceneObject& root);

 protected:
  bool WantsFrameCalls() const override { return false; }
};
