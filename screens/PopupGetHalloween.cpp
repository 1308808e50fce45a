/*
 * Hands the count, its text and the show time to the shared count toast.
 */
#include "screens/PopupGetHalloween.h"

#include "screens/CountToast.h"

void PopupGetHalloween::Init(int32_t cnt) { kelvaris::screens::ShowCountToast(*this, _txtCnt, cnt, kShowSeconds); }
