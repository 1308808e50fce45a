#pragma once
// One timed sale of a store product in the shop. The product id is also the plain preference key of the
// sale's seconds left, which the time keeper counts down; the cell shows it every 0.1 s and switches
// itself off once it reads 0.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class CellShopTime : public engine::Component {
 public:
  static constexpr float kTick = 0.1f;

  std::string _key;
  engine::Ref<engine::ui::Text> _txtTime;
  engine::Ref<engine::ui::Text> _txtPrice;
  engine::Ref<engine::ui::Button> _btnBuy;

  // Buys the sale's product through the store; the store's grant does the rest.
  void OnClickBuy();
  // Binds the buy button once, whether the cell wakes before or after its builder set it.
  void Wire();

 protected:
  void Awake() override { Wire(); }
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  engine::Routine Tick();
  bool wired_ = false;
};
