/*
 * Draws a wing cell from _idx and _needLv, which must be set before Init, and from the player's
 * rebirth level and equipped wing. IsLocked reads the lock object itself, so it answers with what
 * was last shown there.
 */
#include "screens/CellWing.h"

#include <string>

#include "data/player/MNData.h"
#include "engine/ui/Text.h"
#include "screens/ScreenViews.h"

using kelvaris::screens::Show;

void CellWing::Init() {
  for (size_t i = 0; i < _goIdx.size(); ++i) Show(_goIdx[i], static_cast<int32_t>(i) + 1 == _idx);
  if (engine::ui::Text* label = _txtNeedLv.get()) {
    label->SetText("<color=orange>Lv." + std::to_string(_needLv) + "</color>\n " +
                   kelvaris::screens::LocalText("local_42"));
  }
  const MNData* data = MNData::ins.get();
  // Without player data the cell counts as locked and not equipped. A rebirth level equal to
  // _needLv already unlocks it.
  Show(_goLock, !data || data->GetRebirthLv() < _needLv);
  Show(_goEq, data && data->IsEqWing(_idx));
  if (_idx == 8) Show(_goWingStats, true);
}

bool CellWing::IsLocked() const { return _goLock && _goLock->activeSelf(); }
