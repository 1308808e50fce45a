// The stage controller: creation, the stage switch, the stage end and start, the hero's death, the
// give-up, the rebirth and the wave gauge.
#include "flow/MNGame.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "battle/feedback/Follower.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/MNEntity.h"
#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/text/EnumNames.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "flow/CvsLoading.h"
#include "flow/MNTimer.h"
#include "flow/RandomTileSetting.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNHeroPool.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "online/ChatUI.h"
#include "online/PvpController.h"
#include "screens/CvsInven.h"
#include "sdk/MNAppEvent.h"

using kelvaris::Util;

namespace {

// Covers the type values 0 to 14 in the start-up check and the logged-once flags. It has to grow
// with the enum, as a missing map for a higher value would not be logged.
constexpr int32_t kStageTypeCount = 15;
constexpr int32_t kStopped = -2;  // the map's group index once the controller has stopped it

engine::SceneObject* PopHeroPool(MNHeroPool* pool, std::string_view name) {
  if (!pool) {
    Debug::LogError("MNGame: no hero pool for " + std::string(name));
    return nullptr;
  }
  return pool->PopFromPool(name);
}

// Without a language manager the text is empty, so a main-line title shrinks to its number.
std::string LocalText(std::string_view key) {
  auto lm = LanguageManager::Instance();
  return lm ? lm->GetText(key) : std::string();
}

std::string LocalText(int id) {
  auto lm = LanguageManager::Instance();
  return lm ? lm->GetText(id) : std::string();
}

// Falls back to writing the label directly, so titles still appear without a language manager.
void WriteLabel(engine::ui::Text* label, std::string_view text) {
  if (!label) return;
  if (auto lm = LanguageManager::Instance()) {
    lm->SetText(label, text);
  } else {
    label->SetText(std::string(text));
  }
}

// Narrower than IsPvpRoom, which also counts Training. StopStage therefore leaves the AI units of
// a training room in place, and EndStage removes them.
bool IsArenaFight(eStageType type) { return type == eStageType::PVPRoom || type == eStageType::PVPRoomMulti; }

}  // namespace

// ---- Creation

void MNGame::Awake() {
  engine::tween::SetCapacity(kTweenCapacity, kSequenceCapacity);
  ins = this;
  engine::Application::SetVSyncCount(0);
  // An unset LOW_MODE_SETTING reads as 0, so the higher rate is the default.
  engine::Application::SetTargetFrameRate(LocalPrefsEx::getInt("LOW_MODE_SETTING", 0) == 1 ? Util::MIN_FPS
                                                                                           : Util::MAX_FPS);
  if (CvsLoading* loading = _cvsLoading.get()) loading->gameObject()->SetActive(true);
}

// Every enable starts a stage again; chatStarted_ keeps the chat from being started a second time.
void MNGame::OnEnable() { StartRoutine(FirstStage()); }

engine::Routine MNGame::FirstStage() {
  while (!MNRes::ins) co_await engine::NextFrame{};
  // The scene fills the map list after creation: it is read here, before the first stage.
  CheckTileSettingList();
  // Comes before the wait for the chat, so a chat that appears late or never does not hold up the
  // first stage.
  StartStage();
  if (chatStarted_) co_return;
  // Polls without creating: the chat belongs to the scene.
  while (!ChatUI::TryInstance()) co_await engine::NextFrame{};
  if (ChatUI* chat = ChatUI::TryInstance()) {
    chatStarted_ = true;
    chat->InitChat();
  }
}

void MNGame::CheckTileSettingList() {
  missingLogged_.assign(kStageTypeCount, false);
  if (_tileSettingList.empty()) return;  // one map for every type
  // Called only for its log: gaps in the map list are reported at the start, not when a player
  // first enters such a stage.
  for (int32_t i = 0; i < kStageTypeCount; ++i) MapOf(static_cast<eStageType>(i));
}

RandomTileSetting* MNGame::MapOf(eStageType type) {
  const auto idx = static_cast<size_t>(type);
  RandomTileSetting* map = idx < _tileSettingList.size() ? _tileSettingList[idx].get() : nullptr;
  if (!map) {
    // MapOf can be reached before CheckTileSettingList has sized the flags, so it makes room for
    // them itself.
    if (missingLogged_.size() < kStageTypeCount) missingLogged_.resize(kStageTypeCount, false);
    if (idx < missingLogged_.size() && !missingLogged_[idx]) {
      missingLogged_[idx] = true;
      Debug::LogError("MNGame: no map for the stage type " + engine::text::EnumToString(type) +
                      "; it plays the main line");
    }
  }
  return map;
}

// ---- Queries

bool MNGame::IsHeroDeath() const {
  const HeroEntity* hero = _heroEntity.get();
  return hero && hero->IsDeath();
}

bool MNGame::MustWait() const { return IsHeroDeath() || _isFadeTweening; }

// ---- Stage switch

void MNGame::InitStage(eStageType stageType) {
  if (_isStageInitCheck) return;
  if (stageType == eStageType::None) {
    // A switch to None would end the stage as a lost main stage and advance it without a clear.
    Debug::LogError("MNGame: InitStage(None) ignored; GiveUp leads back to the main line");
    return;
  }
  MNData* data = MNData::ins.get();
  // Quest step 7 counts the request, not the arrival. The check for a waiting switch above keeps
  // repeated presses from counting again.
  if (stageType == eStageType::Relics && data && data->GetQuestStep() == 7) data->AddQuestValue();
  _isStageInitCheck = true;
  StartRoutine(SwitchStage(stageType));
}

engine::Routine MNGame::SwitchStage(eStageType stageType) {
  // At least one frame: a second request made in the same frame still finds this one pending.
  do {
    co_await engine::NextFrame{};
  } while (MustWait());
  // Cleared before the fade starts, so a request made during the fade is accepted and waits in
  // MustWait for its turn.
  _isStageInitCheck = false;
  // Must run before the type changes: it is the room being left that decides whether the arena
  // fighters go.
  StopStage(IsArenaFight(_stageType));
  _stageType = stageType;
  // Passing false keeps the type just set; true would reset it to None. The stage number stays as
  // it is, since only the None type adds to it.
  EndStage(false);
}

void MNGame::StopStage(bool removeAi) {
  if (RandomTileSetting* map = _tileSetting.get()) map->_groupIdx = kStopped;
  if (MNEntity* entities = MNEntity::ins.get()) {
    entities->RemoveAllEnemy();
    if (removeAi) entities->RemoveAllAI();
  }
}

// ---- Stage end

bool MNGame::EndStage(bool stageClear) {
  // The end has two halves. This one settles the counts and starts the fade; OnStageFadeOut then
  // swaps the map and schedules StartStage.
  ++_stageSerial;
  HeroEntity* hero = _heroEntity.get();
  if (hero) hero->UnFreeze();
  if (MNEntity* entities = MNEntity::ins.get()) entities->RemoveAllAI();
  if (MNTimer* timer = MNTimer::ins.get()) timer->SaveOfflineTime();

  // From here MustWait holds back switches and give-ups until OnStageFadeIn clears the flag.
  _isFadeTweening = true;
  if (RandomTileSetting* map = _tileSetting.get()) map->HideTiles();
  if (hero) hero->HideHero();

  MNData* data = MNData::ins.get();
  if (_stageType == eStageType::None && data) {
    // The step to the next stage is 1, and only a clear earns more: hero 8 with wing 8 moves 1 + 4
    // + 2 = 7 stages, hero 6 without that wing 1 + 2 = 3.
    int32_t add = 1;
    if (stageClear) {
      const int32_t heroIdx = data->GetHeroIdx();
      if (heroIdx == 8) add += 4;
      if (heroIdx == 6) add += 2;
      if (data->IsEqWing(8)) add += 2;
    }
    data->AddWave(add);
  }
  // Has to follow the wave count: reset earlier, a cleared special stage would pass for the main
  // line and advance its number.
  if (stageClear) _stageType = eStageType::None;

  // Reads the type of the coming stage, so it belongs after the reset above.
  FadeOutCanvasInven();
  if (hero) {
    if (SkillEntity* caster = hero->GetSkillEntity()) caster->RemoveAllSpawnedSkill();
  }

  // The fade may finish after this controller is gone; the reference then reads null and the
  // callback does nothing.
  engine::Ref<MNGame> self(this);
  auto next = [self] {
    if (MNGame* game = self.get()) game->OnStageFadeOut();
  };
  if (CvsInGame* hud = CvsInGame::ins.get()) {
    hud->StageEnd(next);
  } else {
    // Without a HUD there is no fade to wait for, so the next step runs at once and the stage line
    // does not stall.
    next();
  }
  return true;
}

void MNGame::OnStageFadeOut() {
  CvsInGame* hud = CvsInGame::ins.get();
  if (hud) hud->OffBossHpBar();
  // The old map is switched off before _tileSetting is replaced, while it can still be reached.
  if (RandomTileSetting* map = _tileSetting.get()) map->gameObject()->SetActive(false);
  if (!_tileSettingList.empty()) {
    RandomTileSetting* next = MapOf(_stageType);
    if (!next && _stageType != eStageType::None) {
      // The type falls back along with the map, so the title and the wave count treat the stage as
      // main line too. If the main line has no map either, the old one stays and StartStage turns
      // it on again.
      _stageType = eStageType::None;
      next = MapOf(eStageType::None);
    }
    if (next) _tileSetting = next;
  }
  if (engine::SceneObject* heroRoot = _hero.get()) heroRoot->SetActive(false);
  if (Follower* follower = _camFollower.get()) follower->transform()->SetPosition(engine::Vector3::zero());
  if (hud) hud->UpdateWaveGauege(0.0f);
  engine::Ref<MNGame> self(this);
  engine::tween::NewSequence().AppendInterval(kStartDelay).AppendCallback([self] {
    if (MNGame* game = self.get()) game->StartStage();
  });
}

// ---- Stage start

void MNGame::SetTitle() {
  std::string title;
  switch (_stageType) {
    case eStageType::None: {
      MNData* data = MNData::ins.get();
      title = std::to_string(data ? data->GetWave() : 0) + " " + LocalText("stage");
      if (MNTimer* timer = MNTimer::ins.get()) WriteLabel(timer->_txtSafeModeStage.get(), title);
      break;
    }
    case eStageType::ThunderSkill: title = LocalText("local_232"); break;
    case eStageType::HalloweenEvent: title = LocalText(800142); break;
    case eStageType::ScrollStage: title = LocalText(800224); break;
    case eStageType::ExpStage: title = LocalText(800302); break;
    // Each cow stage starts counting its set items from 0. Its title stays empty, which also wipes
    // the previous stage's text from the label.
    case eStageType::CowStage: _setItemCnt = 0; break;
    default: break;
  }
  WriteLabel(_txtWave.get(), title);
}

void MNGame::StartStage() {
  _killMonster = 0;
  SetTitle();

  RandomTileSetting* map = _tileSetting.get();
  HeroEntity* hero = _heroEntity.get();
  if (!map) Debug::LogError("MNGame: no map to start the stage on");
  if (hero) {
    if (map) {
      // Parented first and positioned afterwards, so the hero ends up on the start point whatever
      // the change of parent did.
      hero->gameObject()->SetParent(map->gameObject(), true);
      engine::Transform* start = map->_tsStartPos.empty() ? nullptr : map->_tsStartPos[0].get();
      if (start) {
        hero->transform()->SetPosition(start->position());
      } else {
        Debug::LogError("MNGame: the map has no start point for the hero");
      }
    }
    // Runs even without a map or start point, so the hero never carries the last stage's state
    // into this one.
    hero->ResetHero();
  }
  if (Follower* follower = _camFollower.get()) {
    follower->transform()->SetPosition(engine::Vector3::zero());
    follower->SetEnabled(false);
  }
  if (map) map->gameObject()->SetActive(true);

  if (IsPvpRoom(_stageType)) {
    // Each entry to an arena room or training gets a new match, made before the fade-in, after
    // which CheckPVPState places the fighters.
    pvpController = std::make_shared<PvpController>(_stageType);
    engine::Ref<MNGame> self(this);
    pvpController->OnShowResultPopup = [self](PvpType type, const std::vector<HeroEntity*>& heroes) {
      if (MNGame* game = self.get()) game->OnShowPvpResultPopup(type, heroes);
    };
  }

  engine::Ref<MNGame> self(this);
  auto next = [self] {
    if (MNGame* game = self.get()) game->OnStageFadeIn();
  };
  if (CvsInGame* hud = CvsInGame::ins.get()) {
    hud->StageStart(next);
  } else {
    next();
  }
}

void MNGame::OnStageFadeIn() {
  if (Follower* follower = _camFollower.get()) follower->SetEnabled(true);
  if (engine::SceneObject* heroRoot = _hero.get()) heroRoot->SetActive(true);
  if (IsPvpRoom(_stageType)) {
    CheckPVPState();
    // This path returns early because arena rooms summon no monster groups. It must clear the flag
    // itself, or every later switch would wait forever.
    _isFadeTweening = false;
    return;
  }
  if (HeroEntity* hero = _heroEntity.get()) {
    // Look, relics, wing and pets are refreshed before the first group appears, so changes made
    // since the last stage apply from its start.
    if (MNData* data = MNData::ins.get()) hero->SetHeroSkeleton(data->GetHeroIdx());
    hero->RefreshReleics();
    hero->RefreshWing();
    hero->RefreshPetSetting();
  }
  NextEnemyGroupSummon();
  _isFadeTweening = false;
}

// ---- The hero's death, the give-up, the rebirth

void MNGame::OnDownWave() {
  MNData* data = MNData::ins.get();
  if (_stageType == eStageType::SkillBook) {
    const std::string_view timerKey = Util::PACK_TIMER_KEY_NAME_LIST[3];
    // The pack opens once at most: only while its timer is at 0 or below, and any stored value
    // other than 0 blocks it afterwards.
    if (LocalPrefsEx::getInt(timerKey, 0) <= 0 && LocalPrefsEx::getInt("SKILL_STAGE_DOWN_PACK_SHOW_CHECK", 0) == 0) {
      LocalPrefsEx::setInt("SKILL_STAGE_DOWN_PACK_SHOW_CHECK", 3);
      if (CvsInven* inven = CvsInven::ins.get()) inven->OpenPack(3);
    }
  }
  if (_stageType == eStageType::ThunderSkill && LocalPrefsEx::getInt("THUNDER_STAGE_DOWN_PACK_SHOW_CHECK", 0) == 0) {
    LocalPrefsEx::setInt("THUNDER_STAGE_DOWN_PACK_SHOW_CHECK", 1);
    if (CvsInven* inven = CvsInven::ins.get()) inven->OpenPack(1);
  }
  if (MNAppEvent* events = MNAppEvent::ins.get()) {
    // Sent before the wave and type are changed below, so it reports the stage the hero died on.
    events->HeroDie(data ? data->GetWave() : 0, engine::text::EnumToString(_stageType));
  }
  if (RandomTileSetting* map = _tileSetting.get()) map->_groupIdx = kStopped;
  if (_stageType != eStageType::None) {
    // Balances the 1 that EndStage adds once the type is None: a death in a special stage entered
    // from stage 20 goes 20, 19, 20.
    if (data) data->AddWave(-1);
    _stageType = eStageType::None;
  } else if (data) {
    // EndStage adds 1 again, so a death on stage 10 goes 10, 8, 9. Stage 1 takes off only 1 and
    // goes 1, 0, 1, so the line never drops below its first stage.
    data->AddWave(data->GetWave() == 1 ? -1 : -2);
  }
  if (MNEntity* entities = MNEntity::ins.get()) entities->RemoveAllEnemy();
  EndStage(false);
}

void MNGame::GiveUp() { StartRoutine(GiveUpRoutine()); }

engine::Routine MNGame::GiveUpRoutine() {
  while (MustWait()) co_await engine::NextFrame{};
  if (IsPvpRoom(_stageType)) {
    // The local copy keeps the match alive through the call, since a match clears pvpController
    // when it ends.
    if (std::shared_ptr<PvpController> match = pvpController) {
      // Ends as a fall would, without ranking the standing fighters: quitting never wins a match.
      match->SetPvpToFinished(false);
    } else {
      // No match to end: leave the room as a switch would.
      StopStage(IsArenaFight(_stageType));
      // The type is still the room's, so no stage is added, and the clear flag turns it into None:
      // back to the main line with the number unchanged.
      EndStage(true);
    }
    co_return;
  }
  // Checked after the wait, because a death in the meantime may already have led back to the main
  // line through OnDownWave.
  if (_stageType == eStageType::None) co_return;
  // The -1 and the main-line +1 of EndStage cancel out: back on the stage it was entered from.
  if (RandomTileSetting* map = _tileSetting.get()) map->_groupIdx = kStopped;
  if (MNEntity* entities = MNEntity::ins.get()) entities->RemoveAllEnemy();
  if (MNData* data = MNData::ins.get()) data->AddWave(-1);
  _stageType = eStageType::None;
  EndStage(false);
}

void MNGame::OnReBirth() { StartRoutine(ReBirthRoutine()); }

engine::Routine MNGame::ReBirthRoutine() {
  while (_isFadeTweening) co_await engine::NextFrame{};
  StopStage(IsArenaFight(_stageType));
  // On the main line this adds 1 to the number the rebirth reset to 0, so play resumes on stage 1.
  EndStage(false);
}

// ---- Gauge, summons, lobby canvas

void MNGame::RefreshWaveGauge(bool notAdd) {
  if (_stageType == eStageType::CowStage) return;
  const RandomTileSetting* map = _tileSetting.get();
  // The map keeps its total at 4 or more; a map not set up yet must not divide by zero either.
  const int32_t total = std::max(map ? map->_totalMonCnt : 0, 4);
  if (!notAdd) ++_killMonster;
  // Kills beyond the total keep the gauge full: 13 of 12 still shows 1.0. With the minimum of 4, 3
  // kills show 0.75.
  _killMonster = std::min(_killMonster, total);
  if (CvsInGame* hud = CvsInGame::ins.get()) {
    hud->UpdateWaveGauege(static_cast<float>(_killMonster) / static_cast<float>(total));
  }
}

void MNGame::NextEnemyGroupSummon() {
  if (RandomTileSetting* map = _tileSetting.get()) map->NextEnemyGroupSummon();
}

void MNGame::FadeOutCanvasInven() {
  MNGame* game = ins.get();
  if (!game || !IsPvpRoom(game->_stageType)) return;
  CvsInven* inven = CvsInven::ins.get();
  if (!inven) return;
  engine::ui::CanvasGroup* group = inven->_canvasGroup.get();
  // Held as a reference of its own for the callback below, as the canvas may be gone when the fade
  // ends.
  engine::Ref<engine::ui::Canvas> canvas = inven->_canvas;
  if (!group) {
    // With no group there is nothing to fade, so the canvas goes off at once.
    if (engine::ui::Canvas* c = canvas.get()) c->SetEnabled(false);
    return;
  }
  // Input is cut before the fade begins, so the menu cannot be pressed while it is still partly
  // visible.
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  engine::tween::FadeAlpha(group, 0.0f, kCanvasFadeTime).OnComplete([canvas] {
    if (engine::ui::Canvas* c = canvas.get()) c->SetEnabled(false);
  });
}

// ---- Counters and pools

void MNGame::AddSetItemCow() {
  ++_setItemCnt;
  if (CvsInGame* hud = CvsInGame::ins.get()) hud->RefreshCowRoomUI(false);
}

engine::SceneObject* MNGame::GetHero() { return PopHeroPool(_heroPool.get(), "AIHero"); }

engine::SceneObject* MNGame::GetPet() { return PopHeroPool(_heroPool.get(), "Pet_20"); }
