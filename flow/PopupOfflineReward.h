#pragma once
// The offline-reward panel of the lobby scene: shows the gold earned while away, credits it as it opens
// and showers coin pieces toward the gold counter. Its object also carries the panel's UIFade.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

class PopupOfflineReward : public engine::Component {
 public:
  static constexpr int32_t kCoinPieces = 26;

  // The amount, as "x" and thousands separators.
  engine::Ref<engine::ui::Text> _txtCnt;
  // The gold to credit (the hero-7 bonus comes on top when it is credited).
  int32_t _cnt = 0;

  // Shows the panel and, once the menu canvas exists, fades it in and credits cnt gold; onCredited runs
  // right after the credit is saved. A new call before the credit replaces the earlier one.
  void Init(int32_t cnt, std::function<void()> onCredited = {});
  // True from Init until the credit (or until the panel can no longer credit).
  bool Crediting() const { return opening_.Running(); }
  // The panel's button: fades it out.
  void OnClickOk();

 private:
  engine::Routine Open(std::function<void()> onCredited);

  engine::RoutineHandle opening_;
};
