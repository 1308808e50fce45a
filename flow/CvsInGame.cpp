// The HUD's start-up, counters, stat-upgrade rows, level and experience bar, wave gauge, boss HP bar,
// stage fades and the cow-room top bar.
#include "flow/CvsInGame.h"

#include <cmath>
#include <string>
#include <utility>

#include "battle/units/Entity.h"
#include "data/player/ConfigType.h"
#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/num/Num.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "framework/LanguageManager.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"
#include "framework/Util.h"
#include "sdk/AppEventManager.h"
#include "sdk/Util.h"

using engine::Ref;
using engine::ui::Slider;
using engine::ui::Text;
using kelvaris::Util;

namespace {

// An empty string stands in while there is no language manager, so callers can build their labels
// without a check.
std::string LocalText(std::string_view key) {
  auto lm = LanguageManager::Instance();
  return lm ? lm->GetText(key) : std::string();
}

bool InCowRoom() { return MNGame::ins && MNGame::ins->_stageType == eStageType::CowStage; }

}  // namespace

// One stat-upgrade row: its store operations and its three labels.
struct CvsInGame::StatRow {
  const char* nameKey;
  // Pointers to members let one drawing loop and one purchase routine serve all three stats.
  int64_t (MNData::*level)() const;
  int64_t (MNData::*value)() const;
  int64_t (MNData::*price)() const;
  // Price of buying the given number of levels together; price above covers a single one.
  int64_t (MNData::*priceOf)(int32_t) const;
  void (MNData::*levelUp)(int32_t);
  Ref<Text> CvsInGame::*txtLevel;
  Ref<Text> CvsInGame::*txtPrice;
  Ref<Text> CvsInGame::*txtPrice100;
  // Names used in the missing-reference warnings. They point at string literals, which WarnOnce
  // relies on when it keeps them.
  std::string_view levelField, priceField, price100Field;
};

// The order is fixed: the purchase handlers pick attack, HP and HP speed by index 0, 1 and 2. The
// price getters appear twice because each is overloaded; the type of the field they fill selects
// the version with or without a count.
const CvsInGame::StatRow CvsInGame::kStatRows[3] = {
    {"local_4", &MNData::GetAtkLevel, &MNData::GetAtkValue, &MNData::GetAtkUpPrice, &MNData::GetAtkUpPrice,
     &MNData::AtkLevelUp, &CvsInGame::_txtAtkLevel, &CvsInGame::_txtAtkPrice, &CvsInGame::_txtAtkPrice100,
     "_txtAtkLevel", "_txtAtkPrice", "_txtAtkPrice100"},
    {"local_10", &MNData::GetHpLevel, &MNData::GetHpValue, &MNData::GetHpUpPrice, &MNData::GetHpUpPrice,
     &MNData::HpLevelUp, &CvsInGame::_txtHpLevel, &CvsInGame::_txtHpPrice, &CvsInGame::_txtHpPrice100, "_txtHpLevel",
     "_txtHpPrice", "_txtHpPrice100"},
    {"local_103", &MNData::GetHpSpdLevel, &MNData::GetHpSpdValue, &MNData::GetHpSpdUpPrice, &MNData::GetHpSpdUpPrice,
     &MNData::HpSpdLevelUp, &CvsInGame::_txtHpSpdLevel, &CvsInGame::_txtHpSpdPrice, &CvsInGame::_txtHpSpdPrice100,
     "_txtHpSpdLevel", "_txtHpSpdPrice", "_txtHpSpdPrice100"},
};

// ---- Start-up

void CvsInGame::Awake() {
  ins = this;
  // Built once: the bars are tweened on every kill and hit.
  const std::string id = std::to_string(GetInstanceID());
  // With instance id 7 the wave and boss tags become "CVS_ENEMY_7" and "CVS_ENEMY_BOSS7", so
  // killing one bar's tween leaves the other alone, as well as those of another HUD instance.
  idExpSld_ = std::string(kExpSldTag) + id;
  idEnemy_ = std::string(kEnemyTag) + id;
  idEnemyBoss_ = std::string(kEnemyBossTag) + id;
  idAddGold_ = std::string(kAddGoldTag) + id;
  idAddJewel_ = std::string(kAddJewelTag) + id;
}

void CvsInGame::OnEnable() {
  StartRoutine(StartUp());
  SetUpAutoSkill();
}

// Waits frame by frame until both the player data and the resources exist, since the refreshes
// below read from them. It runs again on each enable.
engine::Routine CvsInGame::StartUp() {
  while (!(MNData::ins && MNRes::ins)) co_await engine::NextFrame{};
  RefreshPrice(true, true);
  RefreshSkillIcon();
  RefreshBattleSlotUI();
  Zandrel::AppEventManager::Instance().AttrEventIDPLogin();
}

// ---- Counters, level and upgrade rows

void CvsInGame::RefreshPrice(bool refreshGold, bool refreshJewel) {
  ++priceRefreshCount;
  RefreshQuestUI();
  MNData* data = MNData::ins.get();
  if (!data) {
    WarnOnce("MNData");
    return;
  }
  // Taken even when a flag is false: the flags only decide whether the label is rewritten now,
  // while the rest values must match the store either way.
  _goldTempCnt = data->GetGold();
  _jewelTempCnt = data->GetJewel();

  const int32_t level = data->GetUserLevel();
  if (level < data->GetIntConfig(ConfigType::user_level_max)) {
    SetLabel(_txtUserLv, "_txtUserLv", "Lv." + std::to_string(level));
  } else {
    // At the cap there is no next level to fill towards, so the bar is emptied. With a cap of 100,
    // level 99 reads "Lv.99" and level 100 "MAX Lv.100".
    if (Slider* bar = Need(_sldExp, "_sldExp")) bar->SetValue(0.0f);
    SetLabel(_txtUserLv, "_txtUserLv", "MAX Lv." + std::to_string(level));
  }
  if (refreshGold) SetLabel(_txtGold, "_txtGold", Util::GetThousandCommaText(_goldTempCnt));
  if (refreshJewel) SetLabel(_txtJewel, "_txtJewel", Util::GetThousandCommaText(_jewelTempCnt));

  RefreshStatRows(*data);

  // Stays empty without a game or with a defence of 0, which clears text left from an earlier
  // stage. A share of 0.25 is passed to the template as 25.
  std::string defence;
  if (MNGame* game = MNGame::ins.get(); game && game->_monsterDefensePer != 0.0f) {
    defence = engine::text::Format(LocalText("local_334"), Zandrel::Util::ToInt(game->_monsterDefensePer * 100.0f));
  }
  SetLabel(_txtMonDefensePer, "_txtMonDefensePer", std::move(defence));
}

void CvsInGame::RefreshStatRows(const MNData& data) {
  const int64_t gold = data.GetGold();
  bool affordable = false;
  // Having exactly the price is enough: 500 gold against a price of 500 is white, 499 is red.
  auto priceColour = [gold](int64_t price) { return gold < price ? engine::Color::red() : engine::Color::white(); };
  for (const StatRow& row : kStatRows) {
    SetLabel(this->*row.txtLevel, row.levelField,
             "<color=orange>Lv." + std::to_string((data.*row.level)()) + "</color>  " + LocalText(row.nameKey) +
                 "\n<color=#63D400>+" + Util::GetThousandCommaText((data.*row.value)()) + "</color>");
    const int64_t price = (data.*row.price)();
    // Worked out outside the label check, so a missing price label does not affect the notice. The
    // price of 100 levels plays no part in it.
    affordable = affordable || price <= gold;
    if (Text* label = Need(this->*row.txtPrice, row.priceField)) {
      label->SetText(Util::GetThousandCommaText(price));
      label->SetColor(priceColour(price));
    }
    const int64_t price100 = (data.*row.priceOf)(100);
    if (Text* label = Need(this->*row.txtPrice100, row.price100Field)) {
      label->SetText(Util::GetThousandCommaText(price100));
      label->SetColor(priceColour(price100));
    }
  }
  Show(_goUpgradeNoti, "_goUpgradeNoti", affordable);
}

void CvsInGame::OnClickAtkUpgrade(int32_t upgradeCnt) { BuyUpgrade(kStatRows[0], upgradeCnt); }
void CvsInGame::OnClickHpUpgrade(int32_t upgradeCnt) { BuyUpgrade(kStatRows[1], upgradeCnt); }
void CvsInGame::OnClickHpSpdUpgrade(int32_t upgradeCnt) { BuyUpgrade(kStatRows[2], upgradeCnt); }

// All or nothing: the price covers the whole count, and with 900 gold against 1000 nothing is
// bought, not even some of the levels.
void CvsInGame::BuyUpgrade(const StatRow& row, int32_t upgradeCnt) {
  MNData* data = MNData::ins.get();
  if (!data) {
    WarnOnce("MNData");
    return;
  }
  // A count below 1 would lower the level and pay the player.
  if (upgradeCnt < 1) {
    Debug::LogWarning("CvsInGame: upgrade count " + std::to_string(upgradeCnt) + " refused");
    return;
  }
  // Read once before anything changes, so the amount checked against the gold is also the amount
  // charged.
  const int64_t price = (data->*row.priceOf)(upgradeCnt);
  if (data->GetGold() < price) return;
  data->UseGold(price, true);
  (data->*row.levelUp)(upgradeCnt);
  // Saved only after both the payment and the new level are in, so the stored record holds the two
  // together. The redraw follows for the same reason: it shows the remaining gold and the next
  // prices.
  data->SaveUserDataLocal();
  RefreshPrice(true, true);
  if (MNSound::ins) MNSound::ins->PlaySound("kw_sfx_levelup", 1.0f);
}

void CvsInGame::RefreshExp(int32_t level, float expPer, bool isLevelUp) {
  // Only the latest calls are kept: this runs on every experience gain for as long as the game runs.
  if (expRefreshes.size() >= kExpRefreshesKept) expRefreshes.erase(expRefreshes.begin());
  expRefreshes.push_back({level, expPer, isLevelUp});
  Slider* bar = Need(_sldExp, "_sldExp");
  MNData* data = MNData::ins.get();
  // A level-up call passes this test even at the cap, so reaching the last level still updates the
  // level text below.
  if (data && !isLevelUp && data->GetUserLevel() >= data->GetIntConfig(ConfigType::user_level_max)) {
    if (bar) bar->SetValue(0.0f);
    return;
  }
  SetLabel(_txtLevel, "_txtLevel", "Lv." + std::to_string(level));
  if (!bar) return;
  if (expPer == 0.0f || isLevelUp) {
    // A tween still running towards, say, 0.9 would go on writing to the bar after the reset, so
    // it is ended first.
    engine::tween::Kill(idExpSld_);
    bar->SetValue(0.0f);
  } else {
    engine::tween::SliderValue(bar, expPer, kBarTweenTime).SetId(idExpSld_);
  }
}

// ---- Bars and fades

void CvsInGame::UpdateWaveGauege(float per) {
  // NaN (a stage without monsters) counts as none killed.
  const float value = std::isnan(per) ? 0.0f : engine::Mathf::Clamp01(per);
  Slider* gauge = Need(_sldEnemy, "_sldEnemy");
  // Zero, as at the start of a stage, snaps instead of sliding back. The tween is ended even if
  // the gauge is missing. A share of 30 kills out of 40 arrives as 0.75 and is tweened.
  if (value == 0.0f) {
    engine::tween::Kill(idEnemy_);
    if (gauge) gauge->SetValue(0.0f);
  } else if (gauge) {
    engine::tween::SliderValue(gauge, value, kBarTweenTime).SetId(idEnemy_);
  }
}

void CvsInGame::RefreshBossHpBar(Entity* bossEntity) {
  // Counted before the null check, so calls without a boss are included.
  ++bossHpBarRefreshCount;
  if (!bossEntity) {
    WarnOnce("boss unit");
    return;
  }
  // The wave gauge, the boss bar and the cow-room bar take turns, so the other two are put away
  // before the boss bar appears.
  engine::tween::Kill(idEnemy_);
  if (Slider* gauge = Need(_sldEnemy, "_sldEnemy")) gauge->gameObject()->SetActive(false);
  Show(_goCowRoomTopBar, "_goCowRoomTopBar", false);
  Slider* bar = Need(_sldBossHp, "_sldBossHp");
  if (bar) bar->gameObject()->SetActive(true);

  const int64_t hp = bossEntity->GetHp();
  // Damage can take HP below zero; the text then shows 0, while the maximum is printed as it is.
  SetLabel(
      _txtBossHp, "_txtBossHp",
      Util::GetThousandCommaText(hp > 0 ? hp : int64_t{0}) + "/" + Util::GetThousandCommaText(bossEntity->GetMaxHp()));

  const float fraction = bossEntity->GetHpPer();
  if (fraction != 0.0f) {
    if (bar) engine::tween::SliderValue(bar, fraction, kBarTweenTime).SetId(idEnemyBoss_);
  } else {
    // The last hit empties the bar at once; ending the tween keeps an earlier hit's slide from
    // refilling it.
    engine::tween::Kill(idEnemyBoss_);
    if (bar) bar->SetValue(0.0f);
  }
}

void CvsInGame::OffBossHpBar() {
  engine::tween::Kill(idEnemy_);
  // The stage type decides what returns: the top bar in the cow room, the wave gauge elsewhere.
  // Using one value for both keeps them from showing together.
  const bool cowRoom = InCowRoom();
  if (Slider* gauge = Need(_sldEnemy, "_sldEnemy")) gauge->gameObject()->SetActive(!cowRoom);
  if (Slider* bar = Need(_sldBossHp, "_sldBossHp")) bar->gameObject()->SetActive(false);
  Show(_goCowRoomTopBar, "_goCowRoomTopBar", cowRoom);
}

void CvsInGame::StageEnd(std::function<void()> callBack) {
  engine::render::SpriteRenderer* cover = Need(_imgFade, "_imgFade");
  // Without a cover there is nothing to wait for; the stage switch must still go on.
  if (!cover) {
    if (callBack) callBack();
    return;
  }
  // The callback moves into the completion handler and so outlives this call. It is tested there
  // because calling an empty std::function throws.
  engine::tween::FadeAlpha(cover, 1.0f, kFadeTime).OnComplete([callBack = std::move(callBack)] {
    if (callBack) callBack();
  });
}

void CvsInGame::StageStart(std::function<void()> callBack) {
  // The resets come before the cover check, so a stage starts with them even when there is no
  // cover to fade.
  _goldStageTempCnt = 0;
  if (Slider* mana = Need(_sldMana, "_sldMana")) mana->SetValue(1.0f);
  engine::render::SpriteRenderer* cover = Need(_imgFade, "_imgFade");
  if (!cover) {
    if (callBack) callBack();
    return;
  }
  // Forced to opaque so the fade starts from 1 whatever alpha the cover was left with.
  cover->SetColor(cover->color().WithAlpha(1.0f));
  engine::tween::FadeAlpha(cover, 0.0f, kFadeTime).OnComplete([callBack = std::move(callBack)] {
    if (callBack) callBack();
  });
}

// ---- Cow room

void CvsInGame::OnCowRoomTopBar() {
  Show(_goCowRoomTopBar, "_goCowRoomTopBar", true);
  // A second entry restarts the alternation instead of running two of them.
  if (cowRoomRoutine_) StopRoutine(cowRoomRoutine_);
  // The handle is kept so that the next entry can stop this run.
  cowRoomRoutine_ = StartRoutine(CowRoomAlternation());
}

// Draws the display opposite to the last one, then waits. Starting from false it shows floor and
// time, after 3 s the set items, after 6 s floor and time again. It ends by itself: the stage is
// checked at each wake-up, so the loop may linger up to one interval after the room is left.
engine::Routine CvsInGame::CowRoomAlternation() {
  // Reset before the first drawing, so the time does not start from the previous visit's value.
  if (MNTimer* timer = MNTimer::ins.get()) timer->_cowRoomPlayTime = 0.0f;
  RefreshCowRoomUI(!_cowRoomUiType);
  while (InCowRoom()) {
    RefreshCowRoomUI(!_cowRoomUiType);
    // Flipped after drawing, so between switches the field names the display that is up;
    // RefreshCowRoomPlayTime depends on that.
    _cowRoomUiType = !_cowRoomUiType;
    co_await engine::WaitForSeconds{kCowRoomSwitchTime};
  }
}

void CvsInGame::RefreshCowRoomUI(bool type) {
  // Each half is written only if its own source exists: without a game the play time is still
  // drawn, and so is the caption of the set-item display.
  MNGame* game = Need(MNGame::ins, "MNGame");
  if (type) {
    if (game) {
      // The index counts from 0 and the player sees floors from 1, so index 0 is shown as 1.
      SetLabel(_txtCowroomLeft, "_txtCowroomLeft",
               engine::text::Format(LocalText("local_375"), game->_cowRoomIdx + 1) + " " + LocalText("local_372"));
    }
    if (MNTimer* timer = Need(MNTimer::ins, "MNTimer")) {
      SetLabel(_txtCowroomRight, "_txtCowroomRight",
               Util::GetReplaceTime3(engine::num::ToInt32(timer->_cowRoomPlayTime)));
    }
  } else {
    SetLabel(_txtCowroomLeft, "_txtCowroomLeft", LocalText("local_371"));
    if (game) {
      SetLabel(_txtCowroomRight, "_txtCowroomRight", engine::text::Format(LocalText("local_314"), game->_setItemCnt));
    }
  }
}

// Passes the field unchanged: this rewrites the numbers without switching displays or disturbing
// the alternation.
void CvsInGame::RefreshCowRoomPlayTime() { RefreshCowRoomUI(_cowRoomUiType); }

// ---- Missing references

void CvsInGame::SetLabel(const Ref<Text>& label, std::string_view field, std::string text) {
  if (Text* t = Need(label, field)) t->SetText(std::move(text));
}

void CvsInGame::Show(const Ref<engine::SceneObject>& obj, std::string_view field, bool shown) {
  if (engine::SceneObject* o = Need(obj, field)) o->SetActive(shown);
}

// Keeps the view itself, not a copy, so what must outlive the HUD; the callers here pass string
// literals. One warning per name matters because many of these refreshes run on every kill or hit
// and would flood the log.
void CvsInGame::WarnOnce(std::string_view what) {
  for (std::string_view w : warned_) {
    if (w == what) return;
  }
  warned_.push_back(what);
  Debug::LogWarning("CvsInGame: no " + std::string(what) + "; what needs it is skipped");
}
