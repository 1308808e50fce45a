/*
 * SetEnable switches both buttons and the background together, and RefreshTime, run from Update,
 * leaves the text alone while the slot is enabled.
 */
#include "screens/CellShopFree.h"

#include <cstdio>
#include <string_view>

#include "engine/time/TimeSpan.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/MNTimer.h"

void CellShopFree::SetEnable(bool enable) {
  _enable = enable;
  if (_goPriceBtn) _goPriceBtn->SetActive(enable);
  if (_goTimeBtn) _goTimeBtn->SetActive(!enable);
  if (_imgBg) _imgBg->SetSprite(enable ? _sprBgOn : _sprBgOff);
}

void CellShopFree::RefreshTime() {
  if (_enable || !_txtTime) return;
  const MNTimer* timer = MNTimer::ins.get();
  if (!timer) return;
  const engine::TimeSpan left = timer->GetEndTime();
  // "h:m:s" without leading zeros; built on the stack so the frame allocates nothing.
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%d:%d:%d", left.Hours(), left.Minutes(), left.Seconds());
  // A negative result from snprintf signals an error; it gives an empty text here instead of being
  // converted to a huge length.
  const std::string_view text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  if (_txtTime->text() != text) _txtTime->SetText(std::string(text));
}
