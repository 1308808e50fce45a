/*
 * Holds back an action until the tracking consent question is settled, or lets it run at once when
 * there is nothing to ask. ShowIDFA stores the callback and Authorize either answers it
 * immediately or opens the pre-prompt; ClosePopup later answers it through SendCallBack.
 * ReqCheckGameServer supplies the status that switches the prompt on, and ImportLocalizedJson
 * supplies its texts, so both have to finish before ShowIDFA for their results to count.
 */
#include "sdk/ManagerIDFA.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/serial/Json.h"
#include "engine/services/Services.h"
#include "engine/services/TrackingService.h"
#include "engine/ui/Text.h"
#include "sdk/LocalizedList.h"

namespace Zandrel::IDFA {

namespace {

engine::services::TrackingService& Tracking() {
  return engine::services::Services::Current().Get<engine::services::TrackingService>();
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (engine::ui::Text* t = text.get()) t->SetText(std::move(value));
}

}  // namespace

void ManagerIDFA::Awake() {
  instance = this;
  isIos14 = CheckVersionIOS14();
  langType = engine::Application::systemLanguage();
}

void ManagerIDFA::OnDestroy() {
  // A newer manager may have taken over instance in its own Awake; destroying the older one must
  // not clear that reference.
  if (instance.get() == this) instance.reset();
}

void ManagerIDFA::ShowIDFA(std::function<void(bool)> callBackResult) {
  ManagerIDFA* manager = instance.get();
  // A null resIdfa, as while a status request is still running, takes the open path just like
  // status 0.
  if (manager && manager->isIos14 && manager->resIdfa && manager->resIdfa->status != 0) {
    // Stored before Authorize, which may answer through SendCallBack before it returns.
    manager->OnCallBackResult = std::move(callBackResult);
    manager->Authorize();
    return;
  }
  if (callBackResult) callBackResult(true);
}

bool ManagerIDFA::IsIos14() {
  ManagerIDFA* manager = instance.get();
  return manager && manager->isIos14;
}

void ManagerIDFA::Authorize() {
  engine::services::TrackingService& tracking = Tracking();
  if (tracking.Status() == engine::services::TrackingStatus::Authorized) {
    SendCallBack(true);
    return;
  }
  tracking.RegisterAppForAdNetworkAttribution();
  tracking.UpdateConversionValue(3);
  // The pre-prompt's buttons answer from here on.
  if (useAutoPopup) ShowPopup();
}

void ManagerIDFA::SendCallBack(bool result) {
  // The callback is moved out and the member emptied before the call, so a callback that calls
  // ShowIDFA again can store a new one without it being wiped here. With nothing held, the call
  // does nothing.
  std::function<void(bool)> callback = std::move(OnCallBackResult);
  OnCallBackResult = nullptr;
  if (callback) callback(result);
}

void ManagerIDFA::ShowPopup() {
  ManagerIDFA* manager = instance.get();
  if (!manager) return;
  manager->RefreshTextUI();
  if (engine::SceneObject* panel = manager->popup.get()) panel->SetActive(true);
}

void ManagerIDFA::ClosePopup() {
  if (engine::SceneObject* panel = popup.get()) panel->SetActive(false);
  // The status is read at closing time, so a permission granted while the panel was open counts.
  SendCallBack(Tracking().Status() == engine::services::TrackingStatus::Authorized);
}

void ManagerIDFA::MoveSetting() { engine::Application::OpenURL(kSettingsUrl); }

void ManagerIDFA::RefreshTextUI() {
  SetText(txtCancel, GetIdfaLocalText("txtCancel"));
  SetText(txtTitle, GetIdfaLocalText("txtTitle"));
  SetText(txtDesc, GetIdfaLocalText("txtDesc"));
  SetText(txtGoSetting, GetIdfaLocalText("txtGoSetting"));
}

void ManagerIDFA::ImportLocalizedJson() {
  // Cleared before reading, so a missing or malformed file leaves both containers empty and
  // lookups return their keys instead of old texts.
  localizedList.clear();
  localizedDic.clear();
  const std::string path =
      engine::Settings::Current().GetString("content.dir", "content") + "/" + kLocalizedResource + ".json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogWarning(std::string("ManagerIDFA: no text resource ") + kLocalizedResource);
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  LocalizedList list;
  engine::serial::Status status = engine::serial::FromJson(text.str(), list);
  if (!status) {
    Debug::LogWarning(std::string("ManagerIDFA: ") + kLocalizedResource + " is not a text list: " + status.message());
    return;
  }
  localizedList = std::move(list.localizedTemp);
  // emplace keeps an existing entry: two txtTitle rows with EN "Title" and "Second" give two list
  // rows but one map entry, "Title".
  for (const Localized& row : localizedList) localizedDic.emplace(row.IndexName, row);  // the first row wins
}

std::string ManagerIDFA::GetIdfaLocalText(const std::string& key) const {
  auto it = localizedDic.find(key);
  if (it == localizedDic.end()) return key;
  const Localized& row = it->second;
  using L = engine::SystemLanguage;
  switch (langType) {
    case L::Chinese:
    case L::ChineseSimplified: return row.SC;
    case L::ChineseTraditional: return row.TC;
    case L::German: return row.DE;
    case L::Japanese: return row.JP;
    case L::Korean: return row.KR;
    // Languages without a column, such as French, read EN. An empty cell is returned empty,
    // without falling back to EN.
    default: return row.EN;
  }
}

engine::Routine ManagerIDFA::ReqCheckGameServer() {
  resIdfa.reset();
  const std::string host = engine::Settings::Current().GetString(kCommonHostSetting, "");
  if (host.empty()) {
    Debug::LogWarning(std::string("ManagerIDFA: no ") + kCommonHostSetting + "; the tracking status is not asked");
    co_return;
  }
  engine::net::HttpHandle request = engine::net::HttpClient::Current().Send(
      engine::net::HttpRequest::PostForm(host + kStatusPath, {{"studio_id", stuidoID}, {"app_key", projectID}}), {},
      this);
  // The lambda may hold request by reference because request lives in the coroutine frame, which
  // outlasts the wait.
  co_await engine::WaitUntil{[&request] { return request.IsDone(); }};
  const engine::net::HttpResult& result = request.result();
  if (result.body.empty()) co_return;
  auto answer = std::make_shared<ResIDFA>();
  if (engine::serial::Status status = engine::serial::FromJson(result.body, *answer); !status) {
    Debug::LogWarning("ManagerIDFA: the tracking status does not parse: " + status.message());
    co_return;
  }
  // Published after a successful parse, so ShowIDFA never sees a half-filled answer.
  resIdfa = std::move(answer);
}

}  // namespace Zandrel::IDFA
