// The HUD's skill bar: the four skill buttons and the mana bar, the equipment-preset buttons, and the
// auto-skill toggle with the ad-granted time that keeps it on for players without ad removal.
#include <string>

#include "battle/units/HeroEntity.h"
#include "data/spec/eSkillType.h"
#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "sdk/MNAppEvent.h"
#include "ui_kit/UIFade.h"

namespace {

bool IsAdFree() { return MNData::ins && MNData::ins->IsAdFree(); }
int32_t AdsTimeLeft() { return LocalPrefsEx::getInt(CvsInGame::kAutoAdsTimeKey, 0); }

}  // namespace

// ---- Skill buttons and presets

void CvsInGame::UpdateSkill(const std::vector<bool>& checkList, float manaPer) {
  // Runs every frame: colours, flags and one value, nothing allocated.
  for (size_t i = 0; i < _imgSkill.size(); ++i) {
    const bool castable = i < checkList.size() && checkList[i];
    if (i < _imgSkillBg.size()) {
      if (engine::ui::Image* bg = _imgSkillBg[i].get()) {
        bg->SetColor(castable ? engine::Color::white() : engine::Color::gray());
      }
    }
    if (i < _imgSkillLock.size()) {
      if (engine::SceneObject* lock = _imgSkillLock[i].get()) lock->SetActive(!castable);
    }
  }
  if (engine::ui::Slider* mana = Need(_sldMana, "_sldMana")) mana->SetValue(manaPer);
}

void CvsInGame::RefreshSkillIcon() {
  ++skillIconRefreshCount;
  MNRes* res = MNRes::ins.get();
  if (!res) return;
  MNData* data = Need(MNData::ins, "MNData");
  if (!data) return;
  for (size_t i = 0; i < _imgSkill.size(); ++i) {
    engine::ui::Image* icon = _imgSkill[i].get();
    if (!icon) continue;
    // A slot the table does not hold shows as empty.
    const auto it = data->_skillSlotDic.find(static_cast<int32_t>(i) + 1);
    const int32_t type = it != data->_skillSlotDic.end() ? it->second : -1;
    icon->SetSprite(res->GetSkillIcon(static_cast<eSkillType>(type)));
  }
}

void CvsInGame::OnClickSkill(int32_t idx) {
  if (HeroEntity* hero = MNGame::StageHero()) {
    hero->OnClickSKill(idx);
  } else {
    WarnOnce("hero");
  }
}

void CvsInGame::OnClickSlot(int32_t idx) {
  MNData* data = Need(MNData::ins, "MNData");
  if (!data || idx == data->GetUserEqSlotIdx()) return;
  if (MNGame* game = MNGame::ins.get(); game && game->IsHeroDeath()) {
    auto lm = LanguageManager::Instance();
    MNRes::ShowSimpleAleart(lm ? lm->GetText("local_251") : std::string(), 0.0f, 0.0f);
    return;
  }
  if (!data->SetEqSlot(idx)) return;
  data->SaveUserItemDataLocal();
  RefreshBattleSlotUI();
}

void CvsInGame::RefreshBattleSlotUI() {
  ++battleSlotRefreshCount;
  MNData* data = Need(MNData::ins, "MNData");
  MNRes* res = Need(MNRes::ins, "MNRes");
  if (!data || !res) return;
  const int32_t current = data->GetUserEqSlotIdx();
  for (size_t i = 0; i < _imgBattleSlotBtnList.size(); ++i) {
    if (engine::ui::Image* button = _imgBattleSlotBtnList[i].get()) {
      button->SetMaterial(static_cast<int32_t>(i) == current ? res->_gray : nullptr);
    }
  }
}

// ---- Auto skill

void CvsInGame::SetUpAutoSkill() {
  Show(_goAutoCheck, "_goAutoCheck", LocalPrefsEx::getInt(kAutoSkillKey, 0) == 1);
  const int32_t left = AdsTimeLeft();
  UpdateAutoSkillTime(left);
  // A switch left on in an earlier run does not outlast the ad time.
  if (!IsAdFree() && left <= 0) StartRoutine(OffAutoSkillOnceStaged());
}

engine::Routine CvsInGame::OffAutoSkillOnceStaged() {
  while (!MNGame::ins) co_await engine::NextFrame{};
  // The player data may have loaded meanwhile: ad removal keeps the switch.
  if (!IsAdFree()) OffAutoSkill();
}

void CvsInGame::UpdateAutoSkillTime(int32_t time) {
  autoSkillTimeShown = time;
  SetLabel(_txtAutoSkillTime, "_txtAutoSkillTime",
           time <= 0 || IsAdFree() ? std::string() : kelvaris::Util::GetReplaceTime3(time));
}

void CvsInGame::OnClickAutoCheck() {
  MNGame* game = MNGame::ins.get();
  if (!game) return;
  if (MNAppEvent* events = MNAppEvent::ins.get()) events->FirstAutoSkillBtnClick();
  if (!IsAdFree() && AdsTimeLeft() <= 0) {
    if (UIFade* offer = Need(_goAutoAdsPopup, "_goAutoAdsPopup")) offer->SetActiveFx(true);
    return;
  }
  HeroEntity* hero = game->_heroEntity.get();
  if (!hero) {
    WarnOnce("hero");
    return;
  }
  hero->OnClickAutoSkill();
  Show(_goAutoCheck, "_goAutoCheck", hero->_autoSkill);
}

void CvsInGame::OnAutoSkill() { SetAutoSkill(true); }

void CvsInGame::OffAutoSkill() {
  ++autoSkillOffCount;
  SetAutoSkill(false);
}

void CvsInGame::SetAutoSkill(bool on) {
  HeroEntity* hero = MNGame::StageHero();
  if (hero) hero->_autoSkill = on;
  // The key and the tick follow even before the hero exists: the next hero reads the key.
  LocalPrefsEx::setInt(kAutoSkillKey, on ? 1 : 0);
  Show(_goAutoCheck, "_goAutoCheck", on);
  if (hero) hero->RefreshAutoSkill();
}
