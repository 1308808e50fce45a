/*
 * Hands the scroll count and its label to the shared count toast.
 */
#include "screens/PopupGetScroll.h"

#include "screens/CountToast.h"

void PopupGetScroll::Init(int32_t cnt) { kelvaris::screens::ShowCountToast(*this, _txtCnt, cnt, kShowSeconds); }
