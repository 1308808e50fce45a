// Local saves, the full save with its retries, the save that ends a legacy conversion, the ad-granted
// auto-skill countdown and the integer-preference mirror.
#include "data/player/MNData.h"

#include <string>
#include <utility>

#include "battle/BattleLog.h"
#include "battle/units/HeroEntity.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "framework/AppRestart.h"
#include "framework/LanguageID.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Run.h"
#include "framework/SecurePrefsEx.h"
#include "online/NetworkManager.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/ToastPop.h"

std::string MNData::DeviceKey(std::string_view prefix) {
  return std::string(prefix) + std::to_string(NetworkManager::UID());
}

namespace {

constexpr int kNoNetworkText = 800191;
constexpr LanguageID kNoClientText = LanguageID::local_305;  // 800192
constexpr std::string_view kAutoAdsTime = "AUTO_ADS_TIME";

template <class Saved>
void StoreOnDevice(std::string_view prefix, const Saved& saved) {
  SecurePrefsEx::setClass(MNData::DeviceKey(prefix), saved);
}

// Stamps the working copy and exports it into the saved form, made when there is none.
template <class Saved, class Working>
Saved& StampAndExport(std::shared_ptr<Saved>& saved, Working& working) {
  if (!saved) saved = std::make_shared<Saved>();
  working.lastSaveTime = NetworkManager::NowSeconds();
  working.Export(*saved);
  return *saved;
}

// A mask selects a record when it is 0, All, or holds all of the record's bits.
bool Selects(DataType mask, DataType flag) {
  return mask == DataType::ESSENTIAL || mask == DataType::All || (mask & flag) == flag;
}

// The device copy keeps its content but loses its stamp, so the next login's merge prefers the server's.
template <class Saved>
void ClearDeviceStamp(std::string_view prefix) {
  const std::string key = MNData::DeviceKey(prefix);
  if (std::shared_ptr<Saved> copy = SecurePrefsEx::getClass<Saved>(key)) {
    copy->lastSaveTime = 0;
    SecurePrefsEx::setClass(key, *copy);
  }
}

using kelvaris::app::Text;

// The network message: closable, no buttons; once it has hidden, the first scene again.
void ShowNoNetwork() {
  kelvaris::app::ShowMessageThenReload(Text(static_cast<int>(LanguageID::COMMON_MESSAGE)), Text(kNoNetworkText));
}

}  // namespace

// ---- Local saves

void MNData::SaveUserDataLocal(bool /*log*/) {
  if (takenOver_) return;
  StoreRecordLocal(DataType::User);
}

void MNData::SaveUserItemDataLocal(bool /*log*/) {
  if (takenOver_) return;
  StoreRecordLocal(DataType::Item);
  AfterRecordChange(DataType::Item);
}

void MNData::SaveUserPetDataLocal(bool /*log*/) {
  if (takenOver_) return;
  StoreRecordLocal(DataType::Pet);
  AfterRecordChange(DataType::Pet);
}

void MNData::SaveUserSkillDataLocal(bool /*log*/) {
  if (takenOver_) return;
  StoreRecordLocal(DataType::Skill);
}

void MNData::SaveBattleDataLocal(bool /*log*/) {
  if (takenOver_) return;
  StoreRecordLocal(DataType::Battle);
}

void MNData::SaveUserRelicsDataLocal(bool /*log*/) {
  if (takenOver_) return;
  StoreRecordLocal(DataType::Relics);
  AfterRecordChange(DataType::Relics);
}

void MNData::SaveUserTimeDataLocal(bool /*log*/) {
  if (takenOver_) return;
  StoreRecordLocal(DataType::Time);
}

void MNData::StoreRecordLocal(DataType record) {
  markedRecords_ &= ~static_cast<int32_t>(record);
  auto store = [](std::string_view key, auto& saved, auto& working) {
    StoreOnDevice(key, StampAndExport(saved, working));
    BattleLog::RecordSave(key);
  };
  switch (record) {
    case DataType::User: store(kUserDataKey, oriUserData, userData); break;
    case DataType::Item: store(kItemDataKey, oriUserItemData, itemData); break;
    case DataType::Pet: store(kPetDataKey, oriUserPetData, petData); break;
    case DataType::Skill: store(kSkillDataKey, oriUserSkillData, skillData); break;
    case DataType::Battle: store(kBattleDataKey, oriBattleData, battleData); break;
    case DataType::Relics: store(kRelicsDataKey, oriUserRelicsData, relicsData); break;
    case DataType::Time: store(kTimeDataKey, oriUserTimeData, usertimeData); break;
    default: break;
  }
}

void MNData::AfterRecordChange(DataType record) {
  switch (record) {
    case DataType::Item: RefreshEqItemData(); break;
    case DataType::Pet: petData.RefreshData(); break;
    case DataType::Relics:
      relicsData.RefreshData();
      if (HeroEntity* hero = MNGame::StageHero()) hero->RefreshReleics();
      break;
    default: break;
  }
}

// ---- Local saves at the end of the frame

namespace {

// The order of the frame-end step: the kill's three records first, as a kill saves them.
constexpr DataType kFrameEndOrder[] = {DataType::Relics, DataType::Skill, DataType::User, DataType::Item,
                                       DataType::Pet,    DataType::Battle, DataType::Time};
// Before the stores' own frame-end commit (order 0), so the records stored here commit with the frame.
constexpr int kBeforeStoreCommit = -100;

}  // namespace

void MNData::SaveLocalAtFrameEnd(DataType records) {
  auto holds = [records](DataType record) { return records != DataType::ESSENTIAL && (records & record) == record; };
  if (!IsPlayerStore()) {
    // Its saves store nothing; they only rebuild its tables, which later code in the frame reads.
    for (DataType record : kFrameEndOrder) {
      if (!holds(record)) continue;
      switch (record) {
        case DataType::Relics: SaveUserRelicsDataLocal(); break;
        case DataType::Skill: SaveUserSkillDataLocal(); break;
        case DataType::User: SaveUserDataLocal(); break;
        case DataType::Item: SaveUserItemDataLocal(); break;
        case DataType::Pet: SaveUserPetDataLocal(); break;
        case DataType::Battle: SaveBattleDataLocal(); break;
        case DataType::Time: SaveUserTimeDataLocal(); break;
        default: break;
      }
    }
    return;
  }
  if (takenOver_) return;
  for (DataType record : kFrameEndOrder) {
    if (!holds(record)) continue;
    AfterRecordChange(record);
    markedRecords_ |= static_cast<int32_t>(record);
  }
  if (frameEndHook_ != 0 || markedRecords_ == 0) return;
  engine::Engine* eng = engine::Engine::Current();
  if (!eng) return;
  // A hook added while the engine runs hooks joins once that phase is over, so a mark made anywhere
  // before the stores commit is stored in its own frame.
  engine::Ref<MNData> self(this);
  frameEndHook_ = eng->AddHook(
      engine::Phase::StoreFlush,
      [self] {
        if (MNData* store = self.get()) store->SaveMarkedRecords();
      },
      kBeforeStoreCommit);
}

void MNData::SaveMarkedRecords() {
  if (markedRecords_ == 0) return;
  if (takenOver_) {
    markedRecords_ = 0;
    return;
  }
  for (DataType record : kFrameEndOrder) {
    if ((markedRecords_ & static_cast<int32_t>(record)) != 0) StoreRecordLocal(record);
  }
  markedRecords_ = 0;
}

void MNData::OnDestroy() {
  if (frameEndHook_ == 0) return;
  if (engine::Engine* eng = engine::Engine::Current()) eng->RemoveHook(frameEndHook_);
  frameEndHook_ = 0;
}

void MNData::TestSave() {
  Debug::LogError(std::string(153, '-'));
  SaveUserItemDataLocal();
  SaveUserPetDataLocal();
  SaveUserSkillDataLocal();
  SaveBattleDataLocal();
  SaveUserDataLocal();
  SaveUserRelicsDataLocal();
  Debug::LogError(std::string(143, '+'));
}

// ---- Full save

void MNData::SaveData(DataType dataType, std::function<void(bool)> onComplete) {
  SaveDataTry(dataType, std::move(onComplete), 0);
}

// One try of a full save; `failures` counts the failed uploads of this call before it.
void MNData::SaveDataTry(DataType dataType, std::function<void(bool)> onComplete, int32_t failures) {
  if (takenOver_) return;
  // Before the merge the working copies hold constructor defaults: stored or uploaded, they would
  // overwrite the player's records on the device and win the next merge on the server.
  if (!IsDataLoaded) {
    if (onComplete) onComplete(false);
    return;
  }
  NetworkManager* nm = NetworkManager::Instance().get();
  std::vector<std::shared_ptr<InfoBase>> parts;
  // Stamps, exports and stores one record; its part is built only when there is a client to build it.
  auto record = [&](DataType flag, std::string_view key, auto& saved, auto& working, auto build) {
    if (!Selects(dataType, flag)) return;
    markedRecords_ &= ~static_cast<int32_t>(flag);
    auto& form = StampAndExport(saved, working);
    if (nm) parts.push_back((nm->*build)(form));
    StoreOnDevice(key, form);
  };
  record(DataType::User, kUserDataKey, oriUserData, userData, &NetworkManager::GetUserRequest);
  record(DataType::Skill, kSkillDataKey, oriUserSkillData, skillData, &NetworkManager::GetSkillRequest);
  record(DataType::Item, kItemDataKey, oriUserItemData, itemData, &NetworkManager::GetItemRequest);
  record(DataType::Battle, kBattleDataKey, oriBattleData, battleData, &NetworkManager::GetBattleRequest);
  record(DataType::Relics, kRelicsDataKey, oriUserRelicsData, relicsData, &NetworkManager::GetRelicsRequest);
  record(DataType::Pet, kPetDataKey, oriUserPetData, petData, &NetworkManager::GetPetRequest);
  record(DataType::Time, kTimeDataKey, oriUserTimeData, usertimeData, &NetworkManager::GetTimeRequest);
  // Without a list or a record there is nothing to send; an empty one would erase the server's.
  // Purchases the server has not acknowledged go with every upload.
  const bool sendPurchases = Selects(dataType, DataType::Purchase) || !unsentPurchases_.empty();
  if (nm && sendPurchases && purchases) parts.push_back(nm->GetPurchaseRequest(*purchases));
  if (nm && dataType == DataType::Compensation && CompensatioEnhanceData) {
    parts.push_back(nm->GetCompensationEnhanceData(*CompensatioEnhanceData));
  }
  UploadSave(std::move(parts), purchases ? unsentPurchases_ : std::vector<PurchaseData>{}, false, dataType,
             std::move(onComplete), failures);
}

void MNData::ImportSavedForms() {
  if (oriUserData) userData.Import(*oriUserData);
  if (oriBattleData) battleData.Import(*oriBattleData);
  if (oriUserSkillData) skillData.Import(*oriUserSkillData);
  if (oriUserItemData) itemData.Import(*oriUserItemData);
  if (oriUserRelicsData) relicsData.Import(*oriUserRelicsData);
  if (oriUserPetData) petData.Import(*oriUserPetData);
  if (oriUserTimeData) usertimeData.Import(*oriUserTimeData);
}

void MNData::CompleteConvertData(std::function<void(bool)> onComplete) { CompleteConvertTry(std::move(onComplete), 0); }

void MNData::CompleteConvertTry(std::function<void(bool)> onComplete, int32_t failures) {
  if (takenOver_) return;
  // A record the conversion left empty is neither imported nor sent.
  ImportSavedForms();

  NetworkManager* nm = NetworkManager::Instance().get();
  std::vector<std::shared_ptr<InfoBase>> parts;
  // The saved form carries the stamp; the working copy keeps the time it imported.
  auto record = [&](std::string_view key, auto& saved, auto build) {
    if (!saved) return;
    saved->lastSaveTime = NetworkManager::NowSeconds();
    if (nm) parts.push_back((nm->*build)(*saved));
    StoreOnDevice(key, *saved);
  };
  record(kUserDataKey, oriUserData, &NetworkManager::GetUserRequest);
  record(kBattleDataKey, oriBattleData, &NetworkManager::GetBattleRequest);
  record(kSkillDataKey, oriUserSkillData, &NetworkManager::GetSkillRequest);
  record(kItemDataKey, oriUserItemData, &NetworkManager::GetItemRequest);
  record(kRelicsDataKey, oriUserRelicsData, &NetworkManager::GetRelicsRequest);
  record(kPetDataKey, oriUserPetData, &NetworkManager::GetPetRequest);
  record(kTimeDataKey, oriUserTimeData, &NetworkManager::GetTimeRequest);
  if (nm && CompensatioEnhanceData) parts.push_back(nm->GetCompensationEnhanceData(*CompensatioEnhanceData));
  const bool sendPurchases = !unsentPurchases_.empty() && purchases;
  if (nm && sendPurchases) parts.push_back(nm->GetPurchaseRequest(*purchases));
  UploadSave(std::move(parts), sendPurchases ? unsentPurchases_ : std::vector<PurchaseData>{}, true, DataType::All,
             std::move(onComplete), failures);
}

void MNData::UploadSave(std::vector<std::shared_ptr<InfoBase>> parts, std::vector<PurchaseData> unsent, bool convert,
                        DataType dataType, std::function<void(bool)> onComplete, int32_t failures) {
  if (!engine::net::Reachability::IsReachable()) {
    ShowNoNetwork();
    return;
  }
  NetworkManager* nm = NetworkManager::Instance().get();
  if (!nm) {
    ToastPop::ShowPop(kNoClientText, Duration::NORMAL);
    return;
  }
  engine::Ref<MNData> self(this);
  nm->SaveDataAll(std::move(parts), [self, unsent = std::move(unsent), convert, dataType,
                                     onComplete = std::move(onComplete), failures](NetworkState state,
                                                                                   int32_t code) mutable {
    // A restart that destroyed the store also ends its saves.
    if (MNData* store = self.get()) {
      store->OnSaveAnswer(state, code, unsent, convert, dataType, std::move(onComplete), failures);
    }
  });
}

void MNData::OnSaveAnswer(NetworkState state, int32_t code, const std::vector<PurchaseData>& unsent, bool convert,
                          DataType dataType, std::function<void(bool)> onComplete, int32_t failures) {
  // The server has exactly this text: accepted now by an earlier identical save, or before.
  if (state == NetworkState::DUPLICATED) {
    saveRetryCount = 0;
    AcknowledgePurchases(unsent);
    if (onComplete) onComplete(true);
    return;
  }
  if (state == NetworkState::NORMAL && code == kAnotherDeviceCode) {
    saveRetryCount = 0;
    OnAnotherDevice();
    return;
  }
  if (state == NetworkState::NORMAL && code == 200) {
    saveRetryCount = 0;
    AcknowledgePurchases(unsent);
    if (onComplete) onComplete(true);
    return;
  }
  // The server stored nothing. A passing fault (no answer, a server error, overload) is tried again;
  // any other answer would only be refused again.
  const bool passing = (state == NetworkState::ERROR && code == 0) || (code >= 500 && code <= 599) ||
                       (state == NetworkState::ERROR && (code == 408 || code == 429));
  if (!passing) {
    saveRetryCount = 0;
    Debug::LogError(std::string("SaveData: the server refused the save (") +
                    (state == NetworkState::NORMAL ? "code " : "HTTP ") + std::to_string(code) + ")");
    if (onComplete) onComplete(false);
    return;
  }
  // Each call counts its own failures; the store's field mirrors the latest count.
  ++failures;
  saveRetryCount = failures;
  if (failures > kSaveRetries) {
    if (onComplete) onComplete(false);
    return;
  }
  // Real time, so a save started at time scale 0 (a paused game, an open popup) still retries.
  engine::Ref<MNData> self(this);
  Run::AfterRealtime(
      static_cast<float>(failures) * kSaveRetryStep,
      [self, convert, dataType, onComplete = std::move(onComplete), failures]() mutable {
        MNData* store = self.get();
        if (!store) return;
        if (convert) {
          store->CompleteConvertTry(std::move(onComplete), failures);
        } else {
          store->SaveDataTry(dataType, std::move(onComplete), failures);
        }
      },
      "MNData::SaveData");
}

void MNData::OnAnotherDevice() {
  if (takenOver_) return;  // a second save's answer: the message is up already
  takenOver_ = true;
  // The other device's progress is on the server now; unstamped device copies let the next login's
  // merge take it instead of uploading this device's older state over it.
  ClearDeviceStamp<NewUserData>(kUserDataKey);
  ClearDeviceStamp<::UserSkillData>(kSkillDataKey);
  ClearDeviceStamp<::UserItemData>(kItemDataKey);
  ClearDeviceStamp<BattleData>(kBattleDataKey);
  ClearDeviceStamp<::UserRelicsData>(kRelicsDataKey);
  ClearDeviceStamp<::UserPetData>(kPetDataKey);
  ClearDeviceStamp<TimeData>(kTimeDataKey);

  LoadingPop::HidePopup();
  engine::Ref<MNData> self(this);
  auto restart = [self] {
    MNData* store = self.get();
    kelvaris::app::FullRestart(store ? store->gameObject()->root() : nullptr);
  };
  if (!kelvaris::app::ShowConfirmMessage(Text(&LanguageManager::GetDuplicatedDeviceText), restart)) restart();
}

void MNData::OnApplicationPause(bool paused) {
  if (paused) SaveData(DataType::All);
}

// ---- Ad-granted auto-skill time

void MNData::Update() {
  if (IsAdFree()) return;
  _autiTick = LocalPrefsEx::getInt(kAutoAdsTime, 0);
  // A value at or below 0 has run out (a negative one could only come from a damaged store).
  if (_autiTick <= 0) return;
  _autoTime += engine::Time::unscaledDeltaTime();
  if (_autoTime < 1.0f) return;
  _autoTime = 0;
  --_autiTick;
  if (CvsInGame* hud = CvsInGame::ins.get()) {
    hud->UpdateAutoSkillTime(_autiTick);
    if (_autiTick <= 0) hud->OffAutoSkill();
  }
  LocalPrefsEx::setInt(kAutoAdsTime, _autiTick);
}

void MNData::SetInt(std::string_view key, int32_t valueData) { _userEtcData.SetData(key, valueData); }
