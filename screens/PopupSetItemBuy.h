#pragma once
// The jewel-priced equipment draw with set items allowed.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class PopupSetItemBuy : public engine::Component {
 public:
  // Draws up to kSmallDraw cost kSmallPrice, larger ones kLargePrice.
  static constexpr int32_t kSmallDraw = 10;
  static constexpr int32_t kSmallPrice = 500;
  static constexpr int32_t kLargePrice = 5000;

  engine::Ref<engine::ui::Text> _txtJewel;

  // Full storage: "local_299"; too few jewels: "local_45"; else pays, saves, draws cnt and closes.
  void OnClickBuy(int32_t cnt);
  static int32_t Price(int32_t cnt) { return cnt <= kSmallDraw ? kSmallPrice : kLargePrice; }

 protected:
  void OnEnable() override;
};
