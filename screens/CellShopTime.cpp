/*
 * Wires the buy button and, on each enable, starts a routine that polls the stored seconds and
 * ends by deactivating the cell.
 */
#include "screens/CellShopTime.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/LobbyRequests.h"

void CellShopTime::Wire() {
  // A missing button returns before wired_ is set, so a later call can still bind it.
  if (wired_ || !_btnBuy) return;
  wired_ = true;
  engine::Ref<CellShopTime> self(this);
  _btnBuy->onClick.Add([self] {
    if (CellShopTime* cell = self.get()) cell->OnClickBuy();
  });
}

void CellShopTime::OnClickBuy() { kelvaris::screens::BuyProduct(_key, {}); }

void CellShopTime::OnEnable() { StartRoutine(Tick()); }

engine::Routine CellShopTime::Tick() {
  while (true) {
    // A missing key also reads as 0 and hides the cell.
    const int32_t left = LocalPrefsEx::getInt(_key, 0);
    if (left == 0) {
      gameObject()->SetActive(false);
      co_return;
    }
    if (engine::ui::Text* label = _txtTime.get()) {
      std::string text = kelvaris::Util::GetReplaceTime3(left);
      if (label->text() != text) label->SetText(std::move(text));
    }
    co_await engine::WaitForSeconds{kTick};
  }
}
