// kelvaris::Util: preference flags.
#include "framework/Util.h"

#include "framework/LocalPrefsEx.h"

namespace kelvaris {

bool Util::IsHalloweenPackBuy() { return LocalPrefsEx::getInt(HALLOWEEN_PACK_BUY, 0) == 1; }

}  // namespace kelvaris
