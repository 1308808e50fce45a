#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"

namespace kelvaris {

bool Util::IsHalloweenPackBuy() { return LocalPrefsEx::getInt(HALLOWEEN_PACK_BUY, 0) == 1; }

}  // namespace kelvaris
