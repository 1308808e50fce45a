/*
 * Plays a short start sequence with the game clock stopped: a loading step, a sign-in, and a
 * second loading step once the sign-in has answered. Start launches the first routine, and the
 * answer launches the second through OnCompleteSign; both move the same step counter through
 * NextLoading. The two panels stand apart from this chain, and their confirm buttons are wired in
 * Awake, before the sequence begins.
 */
#include "flow/MNIntro.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/WhileAlive.h"
#include "framework/LanguageManager.h"
#include "framework/StringConst.h"
#include "framework/Util.h"
#include "sdk/AdManager.h"
#include "sdk/AppEventManager.h"
#include "sdk/IDPConnector.h"
#include "ui_kit/PopupQuestion.h"
#include "ui_kit/UIFade.h"

void MNIntro::Awake() {
  engine::SceneObject::DontDestroyOnLoad(gameObject());
  ins = this;
  if (PopupQuestion* update = _popupUpdateCheck.get()) {
    // The lambda captures a bare this, so it is wrapped to tie the callback to the component's
    // life.
    update->OnClickConfirm = kelvaris::flow::WhileAlive(this, [this] { OnClickUpdate(); });
  }
  if (PopupQuestion* inspected = _popupInspected.get()) {
    inspected->OnClickConfirm = kelvaris::flow::WhileAlive(this, [this] { OnClickQuit(); });
  }
}

void MNIntro::Start() {
  // The routines wait for frames and not for seconds, so they go on while the clock stands still.
  engine::Time::SetTimeScale(0.0f);
  StartRoutine(InitLogin());
  // The ads start from the event service's callback, so they come after it; its result is ignored
  // and they start either way.
  Zandrel::AppEventManager::Instance().Init(
      [](bool) { Zandrel::AdManager::Instance().Init(Zandrel::AdManager::kDefaultMediation, [] {}); });
}

engine::Routine MNIntro::InitLogin() {
  co_await engine::NextFrame{};
  NextLoading();
  Zandrel::IDPConnector::Instance().SignIn(
      kelvaris::flow::WhileAlive(this, [this](bool success) { OnCompleteSign(success); }));
}

engine::Routine MNIntro::WaitVersionCheck() {
  co_await engine::NextFrame{};
  NextLoading();
}

void MNIntro::NextLoading() {
  if (engine::ui::Text* label = _txtLoading.get()) {
    auto lang = LanguageManager::Instance();
    label->SetText(lang ? lang->GetText("loading_" + std::to_string(_loadingStep)) : std::string());
  }
  if (engine::ui::Slider* bar = _loadingBar.get()) {
    // The step is shown before it is raised: with four steps the first call gives 0 and the second
    // 0.25. Without the casts the integer division would give 0 both times.
    bar->SetValue(static_cast<float>(_loadingStep) / static_cast<float>(_maxLoadingCnt));
  }
  _loadingStep += 1;
}

void MNIntro::OnCompleteSign(bool success) {
  if (!success) _loginFail = true;
  StartRoutine(WaitVersionCheck());
}

void MNIntro::ShowUpdatePopup() {
  // The canvas comes first because the panel lies under it and would stay hidden while its parent
  // is off.
  if (engine::SceneObject* canvas = _goUpdateCanvas.get()) canvas->SetActive(true);
  if (PopupQuestion* update = _popupUpdateCheck.get()) {
    if (auto* fade = update->GetComponent<UIFade>()) {
      fade->SetActiveFx(true);
    } else {
      update->gameObject()->SetActive(true);
    }
  }
  if (engine::SceneObject* cancel = _goUpdateCancelBtn.get()) cancel->SetActive(false);
}

void MNIntro::OnClickCloseUpdatePopup() { engine::Time::SetTimeScale(kelvaris::Util::GetTimeScale()); }

void MNIntro::OnClickQuit() { engine::Application::Quit(); }

void MNIntro::OnClickUpdate() {
  engine::Application::OpenURL(StringConst::MARKET_URL());
  engine::Application::Quit();
}
