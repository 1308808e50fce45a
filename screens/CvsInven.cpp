#include "screens/CvsInven.h"

void CvsInven::RefreshNoti() {
  // pending: the arena, shop ("SHOP_NOTI"), skill ("SKILL_NEW_NOTI_"), relic ("RELICS_NOTI") and
  // equipment ("ITEM_NEW_NOTI_" 0..4) dots of the menu.
}

void CvsInven::RefreshSkill() {
  // pending: the skill screen's cells
}
