// kelvaris::Util: lookups over the constant tables and the store's prices.
#include "framework/Util.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/num/Num.h"
#include "sdk/IAPManager.h"

namespace kelvaris {

namespace {

// pid is a view; the rows point at string literals, which live as long as the program.
struct KrwPrice {
  std::string_view pid;
  int krw;
};

// GetIapPriceKRW takes the first match, so an id belongs here once and the order is free. A "_50"
// id needs its own row even at an equal price, as with kelvaris_jewel_2_50 and
// kelvaris_jewel_2_100, both 12000.
constexpr KrwPrice kKrwPrices[] = {
    {"kelvaris_startpack_100", 6000},      {"kelvaris_startpack_50", 3500},
    {"kelvaris_jewel_1_100", 2400},        {"kelvaris_jewel_2_100", 12000},
    {"kelvaris_jewel_3_100", 24000},       {"kelvaris_jewel_1_50", 2400},
    {"kelvaris_jewel_2_50", 12000},        {"kelvaris_jewel_3_50", 24000},
    {"kelvaris_jewel7day_100", 9800},      {"kelvaris_jewel14day_100", 14000},
    {"kelvaris_jewel30day_100", 24000},    {"kelvaris_adremove7day_100", 9800},
    {"kelvaris_adremove14day_100", 14000}, {"kelvaris_adremove30day_100", 24000},
    {"kelvaris_hero_1_100", 12000},        {"kelvaris_hero_2_100", 12000},
    {"kelvaris_hero_4_100", 24000},        {"kelvaris_hero_8_100", 36000},
    {"kelvaris_hero_1_50", 6000},          {"kelvaris_hero_2_50", 6000},
    {"kelvaris_hero_3_50", 2400},          {"kelvaris_hero_4_50", 12000},
    {"kelvaris_wing_8_100", 12000},        {"kelvaris_growpack_100", 18000},
    {"kelvaris_thunderpack_100", 24000},   {"kelvaris_thunderskillpack_100", 12000},
    {"kelvaris_petpack_100", 12000},       {"kelvaris_skillpack_100", 12000},
    {"kelvaris_relicspack_100", 12000},    {"kelvaris_halloweenpack_100", 24000},
};

constexpr int kHeroGrades[] = {2, 2, 1, 3, 2, 2, 2, 4};  // heroes 1..8

// Searches the icon table, while GetSetItemIndexArray has its own switch; a new set skill must go
// into both.
bool IsSetSkill(int skillIdx) {
  return std::find(Util::SET_ITEM_SKILL_ICON_IDX.begin(), Util::SET_ITEM_SKILL_ICON_IDX.end(), skillIdx) !=
         Util::SET_ITEM_SKILL_ICON_IDX.end();
}

}  // namespace

std::string Util::GetInAppPriceStr(std::string_view pid) {
  // Must come before IAPManager::Instance(), so that a call without an engine yields "" and does
  // not touch the store.
  if (!engine::Engine::Current()) return "";
  const auto& prices = Zandrel::IAPManager::Instance().localizedPriceNameDic;
  auto it = prices.find(pid);
  return it == prices.end() ? std::string() : it->second;
}

int Util::GetIapPriceKRW(std::string_view pid) {
  for (const auto& p : kKrwPrices) {
    if (p.pid == pid) return p.krw;
  }
  return 0;
}

const Util::SetItemIndices* Util::GetSetItemIndexArray(int skillIdx) {
  // The pointers lead to static tables: they stay valid for the whole run and must not be freed.
  switch (skillIdx) {
    case 2: return &SET_ITEM_IDX_2;
    case 5: return &SET_ITEM_IDX_5;
    case 8: return &SET_ITEM_IDX_8;
    case 11: return &SET_ITEM_IDX_11;
    case 15: return &SET_ITEM_IDX_15;
    default: return nullptr;
  }
}

int Util::GetSetItemSkillIndex(int itemIdx) {
  // Items from 20 up form one block with no upper limit, so 99 also gives 15.
  if (itemIdx > 19) return 15;
  // Must precede the modulo: -1 % 4 is -1 in C++, which as size_t would index far past the table.
  if (itemIdx < 0) return -1;
  // Items 0..19 are dealt to four sets in turn: 6 % 4 = 2 selects skill 8, whose table holds 6.
  return SET_ITEM_SKILL_ICON_IDX[static_cast<size_t>(itemIdx % 4)];
}

std::optional<std::string> Util::GetSetItemYoutubeLink(int skillIdx) {
  // No value means "not a set skill"; a set skill whose link is not configured gives an empty
  // string instead.
  if (!IsSetSkill(skillIdx)) return std::nullopt;
  return engine::Settings::Current().GetString("framework.set_item_video." + std::to_string(skillIdx));
}

int Util::GetHeroGrade(int heroIdx) {
  if (heroIdx < 1 || heroIdx > 8) return 0;
  return kHeroGrades[heroIdx - 1];
}

int Util::GetNeedScrollCnt(int enhanceLv) { return engine::num::WrapAdd(engine::num::WrapMul(5, enhanceLv), 5); }

int Util::GetThunderStageSkillCnt(int diff) { return engine::num::WrapAdd(engine::num::WrapMul(10, diff), 10); }

// Without the special case difficulty 0 would give 0; it gives 10, the same as difficulty 1.
int Util::GetHalloweenCnt(int diff) { return diff == 0 ? 10 : engine::num::WrapMul(10, diff); }

int Util::GetScrollCnt(int diff) { return diff == 0 ? 10 : engine::num::WrapMul(10, diff); }

}  // namespace kelvaris
