/*
 * Builds the age popup in code and runs it from the first keystroke to the accepted or denied age.
 * The field's text goes through ParseAge into _userAge, which decides whether the accept button
 * can be pressed. Accepting compares that age with the allowed one and either hands it to the
 * callback and hides the popup, or swaps the ask panel for the deny panel. Showing and accepting
 * each raise a stored counter, and the new count travels with the matching app event.
 */
#include "sdk/FamilyPolicyPopup.h"

#include <charconv>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/render/Screen.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "flow/SceneParts.h"
#include "sdk/AppEventManager.h"
#include "sdk/FamilyPolicyInfo.h"

namespace Zandrel {

namespace {

using engine::SceneObject;
using engine::Vector2;

engine::KeyValueStore& PlainStore() { return engine::Engine::Require().System<engine::StoreSystem>().plain(); }

// Raises a plain counter by one without a flush; the new count.
int32_t RaiseCounter(std::string_view key) {
  // A counter not yet stored reads as 0, so the first call stores and returns 1.
  engine::KeyValueStore& store = PlainStore();
  const int32_t count = store.GetInt(key, 0) + 1;
  store.SetInt(key, count);
  return count;
}

void OpenPage(const char* setting) {
  const std::string url = engine::Settings::Current().GetString(setting, "");
  if (url.empty()) {
    Debug::LogWarning(std::string("FamilyPolicyPopup: no ") + setting);
    return;
  }
  engine::Application::OpenURL(url);
}

void SendStarted(int32_t count) {
  AppEventManager::Instance().SendAppEvent("AGE_GATE_STARTED", static_cast<float>(count), {{"AGE_GATE_COUNT", count}});
}

void SendEnded(int32_t count, int32_t age) {
  AppEventManager::Instance().SendAppEvent("AGE_GATE_ENDED", static_cast<float>(count),
                                           {{"AGE_GATE_ACCEPT_COUNT", count}, {"PLAYER_AGE", age}});
}

// Makes the whole popup under the given root. The component is added before the panels because
// their handlers need a reference to it, and its panel and button fields are filled in as the
// parts are made.
void Build(SceneObject& root) {
  using kelvaris::scenes::MakeButton;
  using kelvaris::scenes::MakeLabel;
  using kelvaris::scenes::MakePanel;
  root.AddComponent<engine::ui::Canvas>()->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
  auto* scaler = root.AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = Vector2(1080.0f, 1920.0f);
  auto* popup = root.AddComponent<FamilyPolicyPopup>();
  popup->_canvasScaler = scaler;
  engine::Ref<FamilyPolicyPopup> ref(popup);
  // Wraps a click method for a button. The reference is looked up at each click, so a click after
  // the popup is gone does nothing.
  auto bind = [ref](void (FamilyPolicyPopup::*click)()) {
    return [ref, click] {
      if (FamilyPolicyPopup* p = ref.get()) (p->*click)();
    };
  };

  SceneObject* ask = MakePanel("AskPanel", &root, Vector2(900.0f, 1000.0f));
  MakeLabel("TxtTitle", ask, Vector2(0.0f, 380.0f))->SetText("Please enter your age.");
  SceneObject* field = MakePanel("InputAge", ask, Vector2(400.0f, 100.0f), Vector2(0.0f, 160.0f));
  auto* input = field->AddComponent<engine::ui::InputField>();
  input->contentType = engine::ui::ContentType::IntegerNumber;
  // Three characters are enough for the highest accepted age, 150, but still let 999 through, so
  // the range is checked again in RefreshAccept.
  input->SetCharacterLimit(3);
  input->onValueChanged.Add([ref](const std::string& text) {
    if (FamilyPolicyPopup* p = ref.get()) p->OnValueChangedAge(text);
  });
  engine::ui::Button* accept = MakeButton("BtnAccept", ask, Vector2(0.0f, -60.0f), "OK");
  accept->onClick.Add(bind(&FamilyPolicyPopup::OnClickAccept));
  popup->_btnAccept = accept;
  MakeButton("BtnPrivacyPolicy", ask, Vector2(-200.0f, -300.0f), "Privacy Policy")
      ->onClick.Add(bind(&FamilyPolicyPopup::OnClickPrivercyPolicy));
  MakeButton("BtnTermOfUse", ask, Vector2(200.0f, -300.0f), "Terms of Service")
      ->onClick.Add(bind(&FamilyPolicyPopup::OnClickTermOfUse));
  popup->_askPanel = ask;

  SceneObject* deny = MakePanel("DenyPanel", &root, Vector2(900.0f, 1000.0f));
  MakeLabel("TxtDeny", deny, Vector2(0.0f, 200.0f))->SetText("You cannot play this game.");
  MakeButton("BtnExit", deny, Vector2(0.0f, -200.0f), "Exit")->onClick.Add(bind(&FamilyPolicyPopup::OnClickExit));
  popup->_denyPanel = deny;
}

}  // namespace

void FamilyPolicyPopup::RegisterPrefab() { engine::Resources::Register(kPath, Build, true); }

void FamilyPolicyPopup::Start() {
  if (engine::ui::CanvasScaler* scaler = _canvasScaler.get()) {
    // A 1920 by 1080 screen gives 1 and a 1080 by 1920 one gives 0; a square screen also gives 0.
    scaler->matchWidthOrHeight = engine::render::Screen::width() > engine::render::Screen::height() ? 1.0f : 0.0f;
  }
  if (SceneObject* ask = _askPanel.get()) ask->SetActive(true);
  if (SceneObject* deny = _denyPanel.get()) deny->SetActive(false);
  RefreshAccept();
}

void FamilyPolicyPopup::Show(std::function<void(int32_t)> callback) {
  _resultCallback = std::move(callback);
  gameObject()->SetActive(true);
  // _userAge is not reset by showing, so the button is set from whatever age the popup already
  // holds.
  RefreshAccept();
  const int32_t count = RaiseCounter(kShowCountKey);
  SendStarted(count);
}

// Strips blanks, takes at most one sign, then reads digits to the end: " +12 " gives 12, while "1
// 2", "--5" and "12a" give none.
std::optional<int32_t> FamilyPolicyPopup::ParseAge(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Blank text and a lone sign both end here, since neither has a digit to read.
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // The limit is one above INT32_MAX so that the digits of -2147483648 still pass. Stopping here
    // also keeps the 64-bit value from overflowing, however long the text is.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  // Refuses 2147483648 without a minus sign, the one value the loop lets through that does not
  // fit.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

void FamilyPolicyPopup::OnValueChangedAge(const std::string& text) {
  // Text that is no number becomes 0, which is below the accepted range, so clearing the field
  // disables the button again.
  _userAge = ParseAge(text).value_or(0);
  RefreshAccept();
}

void FamilyPolicyPopup::RefreshAccept() {
  if (engine::ui::Button* accept = _btnAccept.get()) accept->SetInteractable(_userAge >= 1 && _userAge <= kMaxAge);
}

void FamilyPolicyPopup::OnClickAccept() {
  // Copied first because the event at the end still needs the age after the callback has run.
  const int32_t age = _userAge;
  // With an allowed age of 13, 12 is denied and 13 accepted. A denied age is not handed on: the
  // callback stays unused, so whoever opened the popup gets no report.
  if (age < FamilyPolicyInfo::Instance().AllowedUserAge()) {
    if (SceneObject* ask = _askPanel.get()) ask->SetActive(false);
    if (SceneObject* deny = _denyPanel.get()) deny->SetActive(true);
  } else {
    // Taken out of the member before the call, so one callback receives one age even if the button
    // is pressed again.
    std::function<void(int32_t)> callback = std::move(_resultCallback);
    _resultCallback = nullptr;
    if (callback) callback(age);
    gameObject()->SetActive(false);
  }
  // Runs after both branches, so despite its key the counter includes denied ages, and the event
  // reports them as well.
  const int32_t count = RaiseCounter(kAcceptCountKey);
  SendEnded(count, age);
}

void FamilyPolicyPopup::OnClickExit() { engine::Application::Quit(); }

void FamilyPolicyPopup::OnClickPrivercyPolicy() { OpenPage(kPrivacyUrlSetting); }

void FamilyPolicyPopup::OnClickTermOfUse() { OpenPage(kTermsUrlSetting); }

}  // namespace Zandrel
