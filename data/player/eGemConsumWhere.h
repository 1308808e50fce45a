#pragma once
// The place of a jewel change; analytics receives its member name.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class eGemConsumWhere : int32_t {
  NONE = 0,  // every gain, and the jewel price of an arena match
  ShopEqBuy1 = 1,
  ShopEqBuy11 = 2,
  ShopSkillBuy1 = 3,
  ShopSkillBuy11 = 4,
  ShopCoinBuy1 = 5,
  ShopCoinBuy2 = 6,
  ShopCoinBuy3 = 7,
  RelicsMaxStorage = 8,
  RelicsDungeon = 9,
  EqDungeon = 10,
  Hero3Buy = 11,
  ShopPetBuy1 = 12,
  ShopPetBuy11 = 13,
  PetStorageUp = 14,
  ThunderSkillStage = 15,
  HalloweenStage = 16,
  ScrollStage = 17,
  SetItemBuy = 18,
  ChangeNickname = 19,
  ExpStage = 20,
};
KELVARIS_ENUM_NAMES(eGemConsumWhere, NONE, ShopEqBuy1, ShopEqBuy11, ShopSkillBuy1, ShopSkillBuy11, ShopCoinBuy1,
                    ShopCoinBuy2, ShopCoinBuy3, RelicsMaxStorage, RelicsDungeon, EqDungeon, Hero3Buy, ShopPetBuy1,
                    ShopPetBuy11, PetStorageUp, ThunderSkillStage, HalloweenStage, ScrollStage, SetItemBuy,
                    ChangeNickname, ExpStage)
