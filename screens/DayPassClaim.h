#pragma once
// What the two day-pass claim panels share. A pass's grant and each daily reset add one claim under the
// pass's key in the frame that sets or lowers its days; a panel that becomes active consumes one claim
// with its grant, in one frame. Shown with no claim (any re-activation) it grants nothing; a claim that
// came while it was open waits, and closing the panel shows it again.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class DayPassClaim : public engine::Component {
 public:
  static constexpr std::string_view kGoldClaimKey = "DAY_GOLD_CLAIM";
  static constexpr std::string_view kJewelClaimKey = "DAY_JEWEL_CLAIM";

  // Days left, with the text "local_347".
  engine::Ref<engine::ui::Text> _txtDay;

  // One more claim under the key.
  static void AddClaim(std::string_view key);
  static int32_t Claims(std::string_view key);

 protected:
  explicit DayPassClaim(std::string_view claimKey) : claimKey_(claimKey) {}
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

  virtual int32_t DaysLeft() const = 0;
  // The day's reward and the user record's save.
  virtual void Grant() = 0;
  virtual void Draw() {}

 private:
  std::string_view claimKey_;
};
