/*
 * Sends the studio and app ids to the policy service and turns the answer into one report to the
 * caller. StartCheckUserAge keeps the callback, OnResponse sorts the answer, and ShowPopup steps
 * in only when the stored age is under the allowed one. Each path that ends the check goes through
 * CallBack, which gives the callback up as it calls it. The answer also sets EnabledFamilyPolicy,
 * on which the ad rating and the child checks depend.
 */
#include "sdk/FamilyPolicyChecker.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"
#include "engine/serial/Json.h"
#include "sdk/FamilyPolicyInfo.h"
#include "sdk/FamilyPolicyPopup.h"
#include "sdk/ResultData.h"

namespace Zandrel {

void FamilyPolicyChecker::StartCheckUserAge(std::function<void(bool, int32_t)> callback, bool useInnerPopup) {
  // A second start before the first has reported replaces this callback, and the earlier caller
  // then hears nothing.
  _responseCallback = std::move(callback);
  _useInnerPopup = useInnerPopup;
  const FamilyPolicyInfo& info = FamilyPolicyInfo::Instance();
  engine::Ref<FamilyPolicyChecker> self(this);
  engine::net::HttpClient::Current().Send(
      engine::net::HttpRequest::PostForm(info.ServerUrl(), {{"studio_id", info.StudioId()}, {"app_id", info.AppId()}}),
      [self](const engine::net::HttpResult& result) {
        if (FamilyPolicyChecker* checker = self.get()) checker->OnResponse(result);
      },
      this);
}

void FamilyPolicyChecker::OnResponse(const engine::net::HttpResult& result) {
  // An empty body counts as no answer whatever the status, so this test comes before the status
  // test and also takes a 404 without text.
  if (result.networkError || result.body.empty()) {
    if (OnResponseErrorDelegate) OnResponseErrorDelegate();
    CallBack(false, 0);
    return;
  }
  if (!result.Succeeded()) {
    Debug::LogError("The server sent an error. Status Code: " + result.StatusText() + "-" + result.error +
                    " Message: " + result.body);
    CallBack(false, 0);
    return;
  }
  ResultData answer;
  if (engine::serial::Status status = engine::serial::FromJson(result.body, answer); !status) {
    // An answer that does not parse counts as none; the policy stays as it was.
    Debug::LogError("FamilyPolicyChecker: the policy answer does not parse: " + status.message());
    CallBack(false, 0);
    return;
  }
  FamilyPolicyInfo& info = FamilyPolicyInfo::Instance();
  if (answer.popup_on_android != 1) {
    info.EnabledFamilyPolicy = false;
    CallBack(true, FamilyPolicyInfo::WorldAgeRecord);
    return;
  }
  // Set before the stored age is looked at, so the policy is on while the popup is still waiting.
  info.EnabledFamilyPolicy = true;
  const int32_t age = FamilyPolicyInfo::GetUserAge();
  // A player never asked has a stored age of 0, which falls below an allowed age of 13 and leads
  // to the popup.
  if (age >= info.AllowedUserAge()) {
    CallBack(true, age);
    return;
  }
  ShowPopup();
}

void FamilyPolicyChecker::ShowPopup() {
  const engine::Prefab* prefab = _popupTemplate ? _popupTemplate : engine::Resources::Load(kPopupResource);
  engine::SceneObject* object = prefab ? engine::Instantiate(prefab) : nullptr;
  FamilyPolicyPopup* popup = object ? object->GetComponent<FamilyPolicyPopup>() : nullptr;
  if (!popup) {
    Debug::LogError("FamilyPolicyChecker: no age popup to ask the age with");
    CallBack(false, 0);
    return;
  }
  engine::Ref<FamilyPolicyChecker> self(this);
  popup->Show([self](int32_t age) {
    // The age is stored even when the checker is gone by then; only the report needs it.
    FamilyPolicyInfo::SaveUserAge(age);
    if (FamilyPolicyChecker* checker = self.get()) checker->CallBack(true, age);
  });
}

void FamilyPolicyChecker::CallBack(bool success, int32_t age) {
  // Moved out and cleared before the call, so the callback may start a new check without its own
  // callback being wiped afterwards.
  std::function<void(bool, int32_t)> callback = std::move(_responseCallback);
  _responseCallback = nullptr;
  if (callback) callback(success, age);
}

}  // namespace Zandrel
