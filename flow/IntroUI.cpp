/*
 * Runs the intro from launch to the lobby as a chain of asynchronous steps, each started from the
 * callback of the one before. Once the event and ad services are up, the version answer leads to
 * the language texts, the spec tables, the settings rows and the sign-in; texts and tables come
 * from a saved copy if its version still fits. The lobby answer then either shows the start button
 * or sends the player through the legacy server first. Most failures end in ShowTryAgain, which
 * restarts the app instead of resuming a step. Managers are looked up again inside callbacks,
 * since they may have changed while a request ran.
 */
#include "flow/IntroUI.h"

#include <optional>
#include <utility>
#include <vector>

#include "data/player/GameDataManager.h"
#include "data/player/BattleData.h"
#include "data/player/MNData.h"
#include "data/player/NewUserData.h"
#include "data/player/UserDataConverter.h"
#include "data/player/legacy/LegacyAuthResponse.h"
#include "data/player/legacy/LegacyServerUserDataResponse.h"
#include "data/spec/LanguageMetaData.h"
#include "data/spec/ServerSpecData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/serial/Json.h"
#include "engine/text/EnumNames.h"
#include "engine/ui/Text.h"
#include "flow/Scene.h"
#include "flow/SceneManager.h"
#include "flow/WhileAlive.h"
#include "framework/AppRestart.h"
#include "framework/Language.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNSound.h"
#include "framework/Pref.h"
#include "framework/Preference.h"
#include "framework/Run.h"
#include "framework/SecurePrefsEx.h"
#include "online/AuthLoginRecords.h"
#include "online/ConfigRecords.h"
#include "online/LobbyRecords.h"
#include "online/NetworkManager.h"
#include "online/VersionRecords.h"
#include "sdk/AdManager.h"
#include "sdk/AppEventManager.h"
#include "sdk/CSMailSender.h"
#include "sdk/GameClientInfo.h"
#include "sdk/GameServerConnector.h"
#include "sdk/IDPConnector.h"
#include "sdk/MNAppEvent.h"
#include "sdk/ManagerIDFA.h"
#include "sdk/ZndEvent.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/MessagePop.h"
#include "ui_kit/PopupQuestion.h"
#include "ui_kit/ToastPop.h"
#include "ui_kit/UEPopup.h"

namespace {

using kelvaris::app::Text;
using kelvaris::flow::WhileAlive;

// Best waves up to this count as a new player: the first guide quest with a starter item.
constexpr int32_t kNewPlayerBestWave = 10;
// The first of the repeating daily kill quests.
constexpr int32_t kDailyKillQuestStep = 9;
// Version requests in all, and the pause before the next one.
constexpr int32_t kVersionTries = 3;
// Waited only between tries, so three failed requests add two pauses, two seconds in all, to the
// time the requests take.
constexpr float kVersionRetrySeconds = 1.0f;
// The network notice of a failed legacy request.
constexpr int kNetworkFailureText = 800191;
// Set to 1 in LocalPrefsEx after the converter has reported success.
constexpr std::string_view kConvertedKey = "CONVERT_DATA_CHANGE_NAME";

// The member name of the interface language, the name the text rows are cached and fetched under.
std::string LanguageName() {
  // Without a manager this gives the name of EN, so checking the saved copy and saving a new one
  // still work with a definite language.
  auto lm = LanguageManager::Instance();
  return engine::text::EnumToString(lm ? lm->Language() : Language::EN);
}

// Reads a whole document or nothing: on a failure the partly filled object is dropped and the
// caller gets nullopt, which it can treat like a missing answer. The what argument only words the
// log line.
template <class T>
std::optional<T> ParseDocument(const std::string& text, const char* what) {
  T doc;
  if (auto status = engine::serial::FromJson(text, doc); !status) {
    Debug::LogWarning(std::string("IntroUI: the ") + what + " do not read: " + status.message());
    return std::nullopt;
  }
  return doc;
}

std::optional<std::vector<LanguageMetaData>> ParseTexts(const std::string& text) {
  return ParseDocument<std::vector<LanguageMetaData>>(text, "text rows");
}

std::optional<ServerSpecData> ParseSpec(const std::string& text) {
  return ParseDocument<ServerSpecData>(text, "spec tables");
}

}  // namespace

void IntroUI::Awake() {
  // Both stores are set up before anything else in the scene's start-up, as the legacy steps later
  // read and write LocalPrefsEx.
  LocalPrefsEx::init();
  SecurePrefsEx::init();
  // All four start hidden because none may be used yet: OnConfigReady brings up login buttons when
  // no social sign-in is remembered, and ShowStartButton brings up the start button once the
  // player's records are ready.
  for (const auto& button : {startButtonObj, guestLoginButtonObj, googleLoginButtonObj, appleLoginButtonObj}) {
    if (engine::SceneObject* obj = button.get()) obj->SetActive(false);
  }
  if (PopupQuestion* quit = popupQuit.get()) quit->OnClickConfirm = [] { engine::Application::Quit(); };
}

void IntroUI::Start() { StartRoutine(StartUp()); }

void IntroUI::Update() {
  // The callback in ShowIDFAPop only raises this flag, and the saving is done here on the next
  // update. Clearing it first gives one write per answer.
  if (canSaveIDFA) {
    canSaveIDFA = false;
    Preference::SavePreference(Pref::SPLASH_IDFA_CHECK, 1);
  }
  // While any popup is open, Escape is not handled here, so the quit question can't open on top of
  // another box.
  if (UEPopup::HasPopup() || !engine::input::Input::GetKeyDown(engine::input::KeyCode::Escape)) return;
  if (PopupQuestion* quit = popupQuit.get()) quit->gameObject()->SetActive(true);
}

// ---- Start-up

engine::Routine IntroUI::StartUp() {
  appEventInitComplete = false;
  // The ad service starts from the callback of the event service, so the two never start side by
  // side. The bool result is ignored: a failed set-up that reports back still lets the intro go
  // on.
  Zandrel::AppEventManager::Instance().Init(WhileAlive(this, [this](bool) {
    Zandrel::AdManager::Instance().Init(Zandrel::AdManager::kDefaultMediation,
                                        WhileAlive(this, [this] { appEventInitComplete = true; }));
  }));
  // No time limit: an ad service that never reports keeps the intro here.
  while (!appEventInitComplete) co_await engine::NextFrame{};

  if (auto lm = LanguageManager::Instance()) {
    lm->SetText(googleBtnText.get(), lm->GetGoogleLoginText());
    lm->SetText(appleBtnText.get(), lm->GetAppleLoginText());
    lm->SetText(startBtnText.get(), lm->GetStartText());
    lm->SetText(guestBtnText.get(), lm->GetGuestLoginText());
  }
  Zandrel::Analytics::ZndEvent::ReportProgress(0);
  if (engine::ui::Text* label = versionText.get()) label->SetText("APP VER. " + engine::Application::version());
  // Stays up across the version, text, table and settings steps, and OnConfigReady takes it down
  // when all of them have succeeded.
  LoadingPop::ShowPopup();
  // Not awaited: it retries by itself and ends in its own message.
  if (auto nm = NetworkManager::Instance()) nm->UpdateServerTime(true, nullptr);
  // Reset before the call because CheckVersion counts itself on entry; the retries call
  // CheckVersion directly and so keep counting.
  getVersionTryCount = 0;
  CheckVersion();

  // The chain begun by CheckVersion runs on through its callbacks while this routine polls once a
  // frame. The IDFA question therefore waits until the spec store reports its data loaded, and it
  // doesn't hold up the sign-in.
  while (true) {
    auto spec = SpecDataManager::Instance();
    if (spec && spec->IsDataLoaded()) break;
    co_await engine::NextFrame{};
  }
  ShowIDFAPop();
}

void IntroUI::CheckVersion() {
  // Counted on entry, so the value is the number of the current try. With a limit of 3, failures
  // of tries 1 and 2 schedule another, and the failure of try 3 shows the box.
  ++getVersionTryCount;
  auto nm = NetworkManager::Instance();
  if (!nm) {
    Debug::LogError("IntroUI: no server client to check the version with");
    LoadingPop::HidePopup();
    ShowTryAgain();
    return;
  }
  nm->CheckVersion(WhileAlive(this, [this](NetworkState state, std::optional<VersionInfo> info) {
    // A normal state without version info counts as a failed try too, since the steps below can't
    // run without the numbers.
    if (state != NetworkState::NORMAL || !info) {
      if (getVersionTryCount < kVersionTries) {
        After(kVersionRetrySeconds, [this] { CheckVersion(); });
        return;
      }
      LoadingPop::HidePopup();
      ShowTryAgain();
      return;
    }
    auto games = GameDataManager::Instance();
    auto spec = SpecDataManager::Instance();
    if (!games || !spec) {
      Debug::LogError("IntroUI: no game data manager or spec store for the version answer");
      LoadingPop::HidePopup();
      ShowTryAgain();
      return;
    }
    // A false result ends the chain here: no retry, no box, and no text or table loading.
    if (!games->HandleVersionDta(*info)) return;
    // Both versions must be stored before the next call, because the checks of the saved copies
    // compare against them and the requests send them.
    spec->SpecVersion(info->spec_version);
    spec->LangaugeVersion(info->language_version);
    CheckAndLoadLanguageData();
  }));
}

void IntroUI::CheckAndLoadLanguageData() {
  auto spec = SpecDataManager::Instance();
  if (!spec) return ShowTryAgain();
  const int32_t cachedVersion = Preference::LoadPreference(Pref::LAN_VERSION, 0);
  const std::string cachedLanguage = Preference::LoadPreference(Pref::LAN_SAVE, "");
  // The saved rows hold one language only, so version and language must both match. Rows saved as
  // version 7 under EN are passed over when the server announces 8, and also when it still says 7
  // but the player has switched language.
  if (cachedVersion == spec->LangaugeVersion() && cachedLanguage == LanguageName()) {
    // An empty or unreadable copy is a miss: installing nothing would leave every text blank.
    if (auto rows = ParseTexts(Preference::LoadPreference(Pref::LAN_DATA, ""))) {
      spec->SetServerLanguageData(std::move(*rows));
      CheckAndLoadSpecData();
      return;
    }
  }
  LoadLanguageData();
}

void IntroUI::LoadLanguageData() {
  auto nm = NetworkManager::Instance();
  auto spec = SpecDataManager::Instance();
  if (!nm || !spec) return ShowTryAgain();
  // Version and language are fixed before the request and captured by value, so the rows are later
  // saved under the values they were asked for, even if the language changes meanwhile.
  const int32_t version = spec->LangaugeVersion();
  const std::string language = LanguageName();
  nm->GetLanguageData(version, WhileAlive(this, [this, version, language](NetworkState state,
                                                                           std::optional<std::string> text) {
    std::optional<std::vector<LanguageMetaData>> rows;
    if (state == NetworkState::NORMAL && text) rows = ParseTexts(*text);
    auto store = SpecDataManager::Instance();
    if (!rows || !store) {
      // The loading popup stays up behind the box.
      ShowTryAgain();
      return;
    }
    store->SetServerLanguageData(std::move(*rows));
    // Saved only once the text has parsed and been installed, so an unreadable answer never
    // replaces the copy on the device. The raw text is stored, and the next start parses it again.
    Preference::SavePreference(Pref::LAN_VERSION, version);
    Preference::SavePreference(Pref::LAN_SAVE, language);
    Preference::SavePreference(Pref::LAN_DATA, *text);
    CheckAndLoadSpecData();
  }));
}

void IntroUI::CheckAndLoadSpecData() {
  auto spec = SpecDataManager::Instance();
  if (!spec) return ShowTryAgain();
  // Only the version is compared, as the tables are not kept per language. A device with nothing
  // saved reads 0; if the server's version were 0 too, the empty text below would still lead to a
  // download.
  if (Preference::LoadPreference(Pref::SPEC_VERSION, 0) == spec->SpecVersion()) {
    const std::string cached = Preference::LoadPreference(Pref::SPEC_DATA, "");
    // An empty or unreadable copy is a miss, as a copy of another version is.
    if (!cached.empty()) {
      if (auto doc = ParseSpec(cached)) {
        spec->SetServerSpecData(std::move(*doc));
        ReadyToLogin();
        return;
      }
    }
  }
  LoadSpecData();
}

void IntroUI::LoadSpecData() {
  auto nm = NetworkManager::Instance();
  auto spec = SpecDataManager::Instance();
  if (!nm || !spec) return ShowTryAgain();
  const int32_t version = spec->SpecVersion();
  nm->GetSpecData(version, WhileAlive(this, [this, version](NetworkState state, std::optional<std::string> text) {
    std::optional<ServerSpecData> doc;
    // Text that doesn't parse leaves doc empty, so it ends in the same branch as a failed request
    // and nothing is saved.
    if (state == NetworkState::NORMAL && text) doc = ParseSpec(*text);
    auto store = SpecDataManager::Instance();
    if (!doc || !store) {
      LoadingPop::HidePopup();
      ShowTryAgain();
      return;
    }
    store->SetServerSpecData(std::move(*doc));
    // The version saved is the one captured before the request, so it belongs to the text stored
    // next to it.
    Preference::SavePreference(Pref::SPEC_VERSION, version);
    Preference::SavePreference(Pref::SPEC_DATA, *text);
    ReadyToLogin();
  }));
}

// Reached from both the saved copy and the download, in either case after the tables are
// installed.
void IntroUI::ReadyToLogin() {
  auto nm = NetworkManager::Instance();
  if (!nm) {
    LoadingPop::HidePopup();
    return ShowTryAgain();
  }
  nm->GetConfig(WhileAlive(this, [this](NetworkState state, std::optional<ServerConfig> config) {
    if (state != NetworkState::NORMAL || !config) {
      LoadingPop::HidePopup();
      ShowTryAgain();
      return;
    }
    if (MNData* data = MNData::ins.get()) {
      data->SetConfig(std::move(config->config));
    } else {
      // Missing player data doesn't stop the flow at this point; GetLobbyInfo checks for it again
      // after the sign-in and shows the try-again box there.
      Debug::LogError("IntroUI: no player data to keep the settings rows in");
    }
    OnConfigReady();
  }));
}

// ---- Sign-in

void IntroUI::OnConfigReady() {
  // Auth stores this id only for sign-ins that aren't guest ones. A returning social player is
  // signed in without touching a button, while a returning guest finds it empty and chooses again.
  const std::string socialId = Preference::LoadPreference(Pref::SOCIAL_ID, "");
  LoadingPop::HidePopup();
  if (!socialId.empty()) {
    LegacySocialLogin();
    return;
  }
  if (engine::ui::Text* guide = guideText.get()) guide->SetText("");
  if (engine::SceneObject* guest = guestLoginButtonObj.get()) guest->SetActive(true);
  if (engine::SceneObject* google = googleLoginButtonObj.get()) google->SetActive(true);
}

void IntroUI::OnClickGuestLogin() {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound("click", 1.5f);
  LegacyGuestLogin();
}

void IntroUI::OnClickSocialLogin() {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound("click", 1.5f);
  LegacySocialLogin();
}

void IntroUI::LegacyGuestLogin() {
  // The result is ignored, because Auth asks the connector for its provider itself and stops if
  // there is none.
  Zandrel::IDPConnector::Instance().ForceSignInGuest(WhileAlive(this, [this](bool) { Auth(); }));
}

void IntroUI::LegacySocialLogin() {
  // Called from the login button and, for a remembered player, straight from OnConfigReady, which
  // has just hidden the popup; hence it is shown again for the length of the sign-in.
  LoadingPop::ShowPopup();
  Zandrel::IDPConnector::Instance().SignIn(WhileAlive(this, [this](bool success) {
    LoadingPop::HidePopup();
    if (success) {
      Auth();
    } else {
      ShowTryAgain();
    }
  }));
}

void IntroUI::Auth() {
  auto nm = NetworkManager::Instance();
  Zandrel::IIdProvider* provider = Zandrel::IDPConnector::Instance().IDP();
  if (!nm || !provider) {
    Debug::LogError("IntroUI: no server client or identity provider to sign in with");
    LoadingPop::HidePopup();
    ShowTryAgain();
    return;
  }
  // Read once and captured by value, so the id saved after the answer is the very one that was
  // sent, whatever the provider reports by then.
  const std::string userId = provider->GetUserID();
  const bool guest = provider->GetIDPType() == Zandrel::IDPType::guest;
  nm->AuthLogin(userId, engine::text::EnumToString(provider->GetIDPType()),
                WhileAlive(this, [this, userId, guest](NetworkState state, std::optional<AuthLoginInfo> info) {
                  if (state != NetworkState::NORMAL || !info) {
                    LoadingPop::HidePopup();
                    ShowTryAgain();
                    return;
                  }
                  // Checked before anything is saved, so a suspended account's sign-in leaves the
                  // remembered ids as they were.
                  if (info->isBanned == 1) {
                    LoadingPop::HidePopup();
                    ShowBanned(info->uid);
                    return;
                  }
                  // One id is written and the other cleared, so the two are never both set by a
                  // sign-in. Guest "A" leaves GUEST_ID "A" and SOCIAL_ID empty, and the next start
                  // offers the buttons; social user "B" leaves the reverse, and the next start
                  // signs in directly.
                  Preference::SavePreference(Pref::GUEST_ID, guest ? userId : std::string());
                  Preference::SavePreference(Pref::SOCIAL_ID, guest ? std::string() : userId);
                  // Hidden before the lobby request goes out, so a second sign-in can't be started
                  // while it runs.
                  for (const auto& button : {guestLoginButtonObj, googleLoginButtonObj, appleLoginButtonObj}) {
                    if (engine::SceneObject* obj = button.get()) obj->SetActive(false);
                  }
                  GetLobbyInfo();
                }));
}

// Used for a ban found at sign-in and for a player flagged as a cheater in the lobby answer.
// Neither caller goes on afterwards, so the start button stays hidden; confirming quits the app,
// and the other button opens a support mail with the uid.
void IntroUI::ShowBanned(int32_t uid) {
  MessagePop* notice = MessagePop::ShowPop(
      Text(&LanguageManager::GetMesageText), Text(&LanguageManager::GetAccountLockedText),
      Text(&LanguageManager::GetConfirmText), [] { engine::Application::Quit(); },
      Text(&LanguageManager::GetContactUSText), [uid] { CSMailSender::SendCSMail(uid); }, false);
  if (!notice) Debug::LogError("IntroUI: no message box template for the suspension notice");
}

void IntroUI::GetLobbyInfo() {
  auto nm = NetworkManager::Instance();
  if (!nm) return ShowTryAgain();
  nm->LobbyInfo(WhileAlive(this, [this](NetworkState state, std::optional<::LobbyInfo> lobby) {
    LoadingPop::HidePopup();
    MNData* data = MNData::ins.get();
    auto server = NetworkManager::Instance();
    if (state != NetworkState::NORMAL || !lobby || !data || !server) {
      ShowTryAgain();
      return;
    }
    Zandrel::Analytics::ZndEvent::ReportProgress(1);
    // Must come before the lines below, which read the uid, the cheater mark and the migration
    // flags from the player data it fills.
    data->SetServerData(*lobby);
    if (data->oriUserData) data->oriUserData->uid = server->uid;
    data->ExistMail = lobby->existsPost == 1;
    if (data->userData.isCheater) {
      ShowBanned(data->userData.uid);
      return;
    }
    if (engine::ui::Text* label = versionText.get()) {
      auto spec = SpecDataManager::Instance();
      label->SetText("APP VER. " + engine::Application::version() + " REAL / SPEC VER. " +
                     std::to_string(spec ? spec->SpecVersion() : 0));
    }
    // Both flags set means the account has been moved and its stones corrected, so the legacy
    // server has nothing more to give and is not asked. If either is missing, LegacyPath decides
    // what is left to do.
    if (data->userData.isMigrated && data->userData.reStoneErrRw) {
      data->RefreshEqItemData();
      data->RefreshSkillSlotDic();
      ShowStartButton();
      return;
    }
    LegacyPath();
  }));
}

// ---- Legacy path

void IntroUI::LegacyAuth(std::function<void(NetworkState, std::shared_ptr<LegacyAuthResponse>)> callback) {
  Zandrel::IIdProvider* provider = Zandrel::IDPConnector::Instance().IDP();
  if (!provider) {
    callback(NetworkState::ERROR, nullptr);
    return;
  }
  const Zandrel::GameClientInfo& client = Zandrel::GameClientInfo::Instance();
  engine::serial::Json body = engine::serial::Json::object();
  body["p"] = client.Platform();
  body["v"] = std::to_string(client.VersionCode());
  body["d"] = client.GetDeviceID();
  body["auth_platform"] = engine::text::EnumToString(provider->GetIDPType());
  body["auth_id"] = provider->GetUserID();
  Zandrel::GameServerConnector::Instance().Post(
      Zandrel::GameServerConnector::kAuth, body.dump(), false,
      WhileAlive(this, [callback](bool success, const std::optional<std::string>& text) {
        auto answer = std::make_shared<LegacyAuthResponse>();
        auto nm = NetworkManager::Instance();
        // An answer that does not read, or has no account in it, is as good as none.
        if (!success || !text || !engine::serial::FromJson(*text, *answer) || !answer->data || !nm) {
          callback(NetworkState::ERROR, nullptr);
          return;
        }
        // Past the check above, answer->data is set, and LegacyPath relies on that when it reads
        // isNew. The uid and token are kept in the NetworkManager because LegacyGetUserData sends
        // them with its own request.
        nm->LegacyUID(answer->data->uid);
        nm->LegacyToken(answer->data->token);
        callback(NetworkState::NORMAL, answer);
      }));
}

void IntroUI::LegacyGetUserData(
    std::function<void(NetworkState, std::shared_ptr<LegacyServerUserDataResponse>)> callback) {
  // Call only after LegacyAuth has succeeded, since the uid and token sent here are the ones it
  // stored.
  auto nm = NetworkManager::Instance();
  if (!nm) {
    callback(NetworkState::ERROR, nullptr);
    return;
  }
  engine::serial::Json body = engine::serial::Json::object();
  body["uid"] = nm->LegacyUID();
  body["token"] = nm->LegacyToken().value_or("");
  Zandrel::GameServerConnector& connector = Zandrel::GameServerConnector::Instance();
  // The connector gets the token besides the body, and gets it before Post so that this request
  // already carries the current one.
  connector.token(nm->LegacyToken().value_or(""));
  connector.Post(Zandrel::GameServerConnector::kGetUserData, body.dump(), true,
                 WhileAlive(this, [callback](bool success, const std::optional<std::string>& text) {
                   auto answer = std::make_shared<LegacyServerUserDataResponse>();
                   if (!success || !text || !engine::serial::FromJson(*text, *answer)) {
                     callback(NetworkState::ERROR, nullptr);
                     return;
                   }
                   // Without `data` it goes on as no answer: the device's legacy records stand in.
                   callback(NetworkState::NORMAL, answer);
                 }));
}

void IntroUI::LegacyPath() {
  // The lambdas hold a plain this, as LegacyAuth and LegacyGetUserData call them either at once or
  // from within their own WhileAlive wrappers.
  LegacyAuth([this](NetworkState state, std::shared_ptr<LegacyAuthResponse> answer) {
    if (state != NetworkState::NORMAL || !answer) return OnLegacyFailure();
    // A value of 1 means the legacy server knew no account for this player, so there are no
    // records to fetch.
    if (answer->data->isNew == 1) return StartWithoutLegacyAccount();
    LegacyGetUserData([this](NetworkState records, std::shared_ptr<LegacyServerUserDataResponse> data) {
      if (records != NetworkState::NORMAL || !data) return OnLegacyFailure();
      OnLegacyRecords(std::move(data));
    });
  });
}

void IntroUI::OnLegacyRecords(std::shared_ptr<LegacyServerUserDataResponse> answer) {
  MNData* data = MNData::ins.get();
  if (!data) return OnLegacyFailure();
  // Here the records have been moved but the stones not corrected, so only the correction runs.
  // Players not yet moved fall through to the full conversion below.
  if (data->userData.isMigrated && !data->userData.reStoneErrRw) {
    // The one-time rebirth-stone correction of a moved account.
    std::shared_ptr<BattleData> battle;
    // The server's record wins; the device's own copy is read only when the answer holds no user
    // data.
    if (answer->data && answer->data->userData) {
      battle = answer->data->userData->battleData;
    } else {
      battle = LocalPrefsEx::getClass<BattleData>(UserDataConverter::kBattleDataKey);
    }
    if (!battle) {
      Debug::LogWarning("IntroUI: a moved account without a legacy battle record; no stones to correct");
      return;
    }
    // The number of stones is what GetRebirthCnt gives for the record's _sceondBestWave. The
    // stones are added first and the flag set second, so the save that follows holds both; a flag
    // saved without the stones would make GetLobbyInfo skip the correction for good.
    data->AddRebirthStone(data->GetRebirthCnt(battle->_sceondBestWave), false, false);
    data->userData.reStoneErrRw = true;
    data->SaveUserDataLocal(false);
    ShowStartButton();
    return;
  }
  UserDataConverter* convert = converter.get();
  // The converter is an object of the scene, so a scene without one is treated like a legacy
  // server that failed.
  if (!convert) {
    Debug::LogError("IntroUI: no legacy converter in the scene");
    return OnLegacyFailure();
  }
  convert->Convert(std::move(answer), WhileAlive(this, [this](bool success) {
                     if (!success) {
                       Debug::LogError("데이터 변환 실패.");
                       // A failed conversion restarts the app at once, without a box, so the
                       // player never enters the game on partly converted records.
                       kelvaris::app::FullRestart();
                       return;
                     }
                     if (MNData* store = MNData::ins.get()) {
                       // The same two refreshes come before the start button in GetLobbyInfo and
                       // StartWithoutLegacyAccount.
                       store->RefreshEqItemData();
                       store->RefreshSkillSlotDic();
                     }
                     ShowStartButton();
                     LocalPrefsEx::setInt(kConvertedKey, 1);
                   }));
}

void IntroUI::OnLegacyFailure() {
  MNData* data = MNData::ins.get();
  // The legacy server said before that this player has no account there: its silence now changes
  // nothing.
  if (data && data->userData.reStoneErrRw && !data->userData.isMigrated) {
    // StartWithoutLegacyAccount sets reStoneErrRw without isMigrated, and that pair is how this
    // player is recognised on a later start. Running it again only repeats the refreshes and the
    // save.
    Debug::LogWarning("IntroUI: the legacy server did not answer; a player without a legacy account goes on");
    StartWithoutLegacyAccount();
    return;
  }
  // Everyone else, including the case of missing player data, gets only the notice and no start
  // button: going on now could pass over records the legacy server still holds.
  ToastPop::ShowPop(static_cast<LanguageID>(kNetworkFailureText), Duration::NORMAL);
}

void IntroUI::StartWithoutLegacyAccount() {
  MNData* data = MNData::ins.get();
  if (!data) return;
  data->RefreshEqItemData();
  data->RefreshSkillSlotDic();
  // There are no stones to correct here. The flag records that the legacy question is settled,
  // which OnLegacyFailure relies on when the server can't be reached next time.
  data->userData.reStoneErrRw = true;
  data->SaveUserDataLocal(false);
  ShowStartButton();
}

// The single place that shows the start button; every caller has to have the player's records
// ready first, because a click leads straight to MoveToGame.
void IntroUI::ShowStartButton() {
  if (engine::SceneObject* start = startButtonObj.get()) start->SetActive(true);
}

void IntroUI::ShowIDFAPop() {
  // Once an answer has been saved the question is not put again. The answer itself doesn't matter:
  // the callback ignores its bool, so a refusal counts as asked too.
  if (Preference::LoadPreference(Pref::SPLASH_IDFA_CHECK, false)) return;
  Zandrel::IDFA::ManagerIDFA::ShowIDFA(WhileAlive(this, [this](bool) { canSaveIDFA = true; }));
}

void IntroUI::ShowTryAgain() {
  // The box has neither button texts nor button actions, so closing it is the only way on, and the
  // restart hangs on that.
  MessagePop* box = MessagePop::ShowPop(Text(&LanguageManager::GetMesageText), Text(&LanguageManager::GetTryAgainText),
                                        std::nullopt, nullptr, std::nullopt, nullptr, true);
  if (!box) {
    Debug::LogError("IntroUI: no message box template; start-up stops here");
    return;
  }
  // Attached after the box has come back from ShowPop, and run when it has finished hiding. A full
  // restart begins the chain from the version check again, so no failed step has to tidy up what
  // it left half done.
  box->SetOnCompleteHide([] { kelvaris::app::FullRestart(); });
}

// ---- Entering the game

void IntroUI::OnClickMoveToNext() {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound("click", 1.5f);
  MoveToGame();
}

void IntroUI::MoveToGame() {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("IntroUI: no player data to enter the game with");
    return;
  }
  data->InitIap();
  if (MNAppEvent* events = MNAppEvent::ins.get()) events->StartEvent();
  // Step 0 marks a player whose guide quests haven't begun. A best wave of 10 still counts as new
  // and gets the next step and an item; 11 goes directly to step 9 and gets no item.
  if (data->userData.questStep == 0) {
    if (data->GetBestWave() <= kNewPlayerBestWave) {
      data->NextQuestStep();
      data->CreateRandomItem(false, false, -1);
      // Items and user data are saved by separate calls: this one keeps the new item, and the one
      // after the branches keeps the quest step.
      data->SaveUserItemDataLocal();
    } else {
      data->userData.questStep = kDailyKillQuestStep;
    }
    data->SaveUserDataLocal();
  }
  // Comes last, so the purchases are set up and the quest step is saved before the lobby scene
  // takes over.
  SS::SceneManager::MoveScene(Scene::Lobby, true);
}

std::shared_ptr<Run> IntroUI::After(float delay, std::function<void()> action) {
  // The wrapping is done here, so callers can pass a lambda with a plain this, as the version
  // retry does.
  return Run::After(delay, WhileAlive(this, std::move(action)));
}
