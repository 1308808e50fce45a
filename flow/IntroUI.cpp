#include "flow/IntroUI.h"

#include <optional>
#include <utility>
#include <vector>

#include "data/player/GameDataManager.h"
#include "data/player/MNData.h"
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
#include "online/ConfigRecords.h"
#include "online/NetworkManager.h"
#include "online/VersionRecords.h"
#include "sdk/AdManager.h"
#include "sdk/AppEventManager.h"
#include "sdk/MNAppEvent.h"
#include "sdk/ManagerIDFA.h"
#include "sdk/ZndEvent.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/MessagePop.h"
#include "ui_kit/PopupQuestion.h"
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
constexpr float kVersionRetrySeconds = 1.0f;

// The member name of the interface language, the name the text rows are cached and fetched under.
std::string LanguageName() {
  auto lm = LanguageManager::Instance();
  return engine::text::EnumToString(lm ? lm->Language() : Language::EN);
}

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
  LocalPrefsEx::init();
  SecurePrefsEx::init();
  for (const auto& button : {startButtonObj, guestLoginButtonObj, googleLoginButtonObj, appleLoginButtonObj}) {
    if (engine::SceneObject* obj = button.get()) obj->SetActive(false);
  }
  if (PopupQuestion* quit = popupQuit.get()) quit->OnClickConfirm = [] { engine::Application::Quit(); };
}

void IntroUI::Start() { StartRoutine(StartUp()); }

void IntroUI::Update() {
  if (canSaveIDFA) {
    canSaveIDFA = false;
    Preference::SavePreference(Pref::SPLASH_IDFA_CHECK, 1);
  }
  if (UEPopup::HasPopup() || !engine::input::Input::GetKeyDown(engine::input::KeyCode::Escape)) return;
  if (PopupQuestion* quit = popupQuit.get()) quit->gameObject()->SetActive(true);
}

// ---- Start-up

engine::Routine IntroUI::StartUp() {
  appEventInitComplete = false;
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
  LoadingPop::ShowPopup();
  // Not awaited: it retries by itself and ends in its own message.
  if (auto nm = NetworkManager::Instance()) nm->UpdateServerTime(true, nullptr);
  getVersionTryCount = 0;
  CheckVersion();

  while (true) {
    auto spec = SpecDataManager::Instance();
    if (spec && spec->IsDataLoaded()) break;
    co_await engine::NextFrame{};
  }
  ShowIDFAPop();
}

void IntroUI::CheckVersion() {
  ++getVersionTryCount;
  auto nm = NetworkManager::Instance();
  if (!nm) {
    Debug::LogError("IntroUI: no server client to check the version with");
    LoadingPop::HidePopup();
    ShowTryAgain();
    return;
  }
  nm->CheckVersion(WhileAlive(this, [this](NetworkState state, std::optional<VersionInfo> info) {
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
    if (!games->HandleVersionDta(*info)) return;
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
    Preference::SavePreference(Pref::LAN_VERSION, version);
    Preference::SavePreference(Pref::LAN_SAVE, language);
    Preference::SavePreference(Pref::LAN_DATA, *text);
    CheckAndLoadSpecData();
  }));
}

void IntroUI::CheckAndLoadSpecData() {
  auto spec = SpecDataManager::Instance();
  if (!spec) return ShowTryAgain();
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
    if (state == NetworkState::NORMAL && text) doc = ParseSpec(*text);
    auto store = SpecDataManager::Instance();
    if (!doc || !store) {
      LoadingPop::HidePopup();
      ShowTryAgain();
      return;
    }
    store->SetServerSpecData(std::move(*doc));
    Preference::SavePreference(Pref::SPEC_VERSION, version);
    Preference::SavePreference(Pref::SPEC_DATA, *text);
    ReadyToLogin();
  }));
}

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
      Debug::LogError("IntroUI: no player data to keep the settings rows in");
    }
    OnConfigReady();
  }));
}

void IntroUI::OnConfigReady() { LoadingPop::HidePopup(); }

void IntroUI::ShowIDFAPop() {
  if (Preference::LoadPreference(Pref::SPLASH_IDFA_CHECK, false)) return;
  Zandrel::IDFA::ManagerIDFA::ShowIDFA(WhileAlive(this, [this](bool) { canSaveIDFA = true; }));
}

void IntroUI::ShowTryAgain() {
  MessagePop* box = MessagePop::ShowPop(Text(&LanguageManager::GetMesageText), Text(&LanguageManager::GetTryAgainText),
                                        std::nullopt, nullptr, std::nullopt, nullptr, true);
  if (!box) {
    Debug::LogError("IntroUI: no message box template; start-up stops here");
    return;
  }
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
  if (data->userData.questStep == 0) {
    if (data->GetBestWave() <= kNewPlayerBestWave) {
      data->NextQuestStep();
      data->CreateRandomItem(false, false, -1);
      data->SaveUserItemDataLocal();
    } else {
      data->userData.questStep = kDailyKillQuestStep;
    }
    data->SaveUserDataLocal();
  }
  SS::SceneManager::MoveScene(Scene::Lobby, true);
}

std::shared_ptr<Run> IntroUI::After(float delay, std::function<void()> action) {
  return Run::After(delay, WhileAlive(this, std::move(action)));
}
