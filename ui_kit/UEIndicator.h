#pragma once
// A page indicator: one dot per page of a UECenterOnChild, the current page's dot on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct Prefab;
}
class UECenterOnChild;
class UEIndicatorItem;

class UEIndicator : public engine::Component {
 public:
  // The template of one dot (carrying a UEIndicatorItem), made by a registered builder.
  const engine::Prefab* indicatorItemTemplate = nullptr;
  std::vector<engine::Ref<UEIndicatorItem>> items;

  // Makes the dots and becomes the page-change handler (replacing any other).
  void Init(UECenterOnChild* centerOnChild);
  void OnChange(int cur, int last);

 protected:
  bool WantsFrameCalls() const override { return false; }
};
