/*
 * Runs a popup from fade-in to destruction. Show prepares the body and starts an alpha tween and,
 * if asked, a scale tween; Update advances them on unscaled time, so they run on while the game is
 * paused; the end of the alpha tween calls OnCompleteShow or OnCompleteHide. OnEnable and
 * OnDisable keep the shared popupCount and popupStack, which Update consults so that the back key
 * reaches the topmost popup.
 */
#include "ui_kit/UEPopup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

using engine::ui::CanvasGroup;

void UEPopup::SetUp(bool usingScaleAnim) {
  if (initialized) return;
  gameObject()->SetActive(true);
  if (auto* body = popBody.get()) {
    bodyFadeGroup = body->gameObject()->GetComponent<CanvasGroup>();
    if (auto* cg = bodyFadeGroup.get()) cg->SetAlpha(0.0f);
    if (usingScaleAnim) body->SetLocalScale({0.0f, 0.0f, 0.0f});
  }
  initialized = true;
}

void UEPopup::Show(float tweenDuration, bool usingScaleAnim) {
  SetUp(usingScaleAnim);
  if (auto* dark = darkBackground.get()) dark->Show(tweenDuration);
  if (usingScaleAnim) {
    bodyScaleTweener.Reset(tweenDuration, &EasingObject::BackEasingInOut, nullptr);
    bodyScaleTweenValue = bodyScaleTweener.CreateTween(bodyScaleBeginValue, bodyScaleEndValue);
  }
  alphaTweener.Reset(tweenDuration, &EasingObject::LinearEasing, [this](const Params& p) { OnCompleteShow(p); });
  alphaTweenValue = alphaTweener.CreateTween(0.0f, 1.0f);
  showing = true;
}

void UEPopup::Hide(float tweenDuration, bool usingScaleAnim) {
  if (!showing) return;
  if (auto* dark = darkBackground.get()) dark->Hide(tweenDuration);
  if (usingScaleAnim) {
    bodyScaleTweener.Reset(tweenDuration * 0.5f, &EasingObject::BackEasingIn, nullptr);
    bodyScaleTweenValue = bodyScaleTweener.CreateTween(bodyScaleEndValue, bodyScaleBeginValue);
  }
  // The way out takes half the given time, 0.1 s for the default 0.2. The scale tween has no
  // completion, so this one alone ends the popup.
  alphaTweener.Reset(tweenDuration * 0.5f, &EasingObject::LinearEasing,
                     [this](const Params& p) { OnCompleteHide(p); });
  alphaTweenValue = alphaTweener.CreateTween(1.0f, 0.0f);
  showing = false;
  initialized = false;
}

void UEPopup::OnClickClose() { Hide(DEFAULT_TWEEN_DURATION, true); }

void UEPopup::OnClickDarkBackground() {
  if (canBackgroundClose && completeShow && showing) Hide(DEFAULT_TWEEN_DURATION, true);
}

void UEPopup::OnPressedBackKey() { Hide(DEFAULT_TWEEN_DURATION, true); }

void UEPopup::OnCompleteShow(const Params&) { completeShow = true; }

void UEPopup::OnCompleteHide(const Params&) {
  completeHide = true;
  engine::SceneObject* obj = gameObject();
  // Deactivating comes before the action: OnDisable takes this popup off popupCount and
  // popupStack, so the action sees it as gone and can open another.
  obj->SetActive(false);
  // The action may show this popup again or replace the action; it runs once per hide either way.
  DelOnCompleteHide action = onCompleteHide;
  if (action) action();
  engine::Object::Destroy(obj);
}

void UEPopup::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (!bodyScaleTweener.Completed()) {
    // Scale goes before alpha, whose completion may deactivate the object; the last scale is
    // written by then.
    bodyScaleTweener.Update(dt);
    if (auto* body = popBody.get()) body->SetLocalScale(bodyScaleTweenValue.Value());
  }
  if (!alphaTweener.Completed()) {
    alphaTweener.Update(dt);
    if (auto* cg = bodyFadeGroup.get()) cg->SetAlpha(alphaTweenValue.Value());
  }
  if (!gameObject()->activeInHierarchy()) return;  // hidden just now by the completion above
  // GetKey reports a held key, so holding it closes one popup after another, each once the one
  // above has left the stack.
  if (!engine::input::Input::GetKey(engine::input::KeyCode::Escape)) return;
  if (!popupStack.empty() && popupStack.back() != uniqueIndex) return;
  if (canBackgroundClose && completeShow && showing) OnPressedBackKey();
}

void UEPopup::OnEnable() {
  ++popupCount;
  // A new number at each enable, so a popup that is enabled again goes to the top.
  uniqueIndex = ++popupUniqueIndex;
  popupStack.push_back(uniqueIndex);
}

void UEPopup::OnDisable() {
  --popupCount;
  // Popups need not close in stack order: taking 2 out of {1, 2, 3} leaves {1, 3}.
  auto it = std::find(popupStack.begin(), popupStack.end(), uniqueIndex);
  if (it != popupStack.end()) popupStack.erase(it);
}

void UEPopup::HideAll() {
  for (UEPopup* p : engine::FindObjectsOfType<UEPopup>()) p->Hide(DEFAULT_TWEEN_DURATION, true);
}

void UEPopup::HideAllForReset() {
  // Refs are gathered first because destroying one object may take another with it; a dead Ref
  // then yields null. No Hide runs, so onCompleteHide is not called.
  std::vector<engine::Ref<engine::SceneObject>> objects;
  for (UEPopup* p : engine::FindObjectsOfType<UEPopup>()) objects.emplace_back(p->gameObject());
  for (auto& o : objects) {
    if (auto* obj = o.get()) engine::Object::DestroyImmediate(obj);
  }
}

float UEPopup::GetCameraDepthMax() const {
  float depth = -100.0f;
  for (const auto& c : cameras) {
    if (auto* cam = c.get()) depth = std::max(depth, cam->depth);
  }
  return depth;
}

void UEPopup::SetCameraDepth(float startDepth) {
  for (const auto& c : cameras) {
    if (auto* cam = c.get()) cam->depth = startDepth;
    // A dead camera still uses up its place: from 5, with the second of three gone, the others get
    // 5 and 7.
    startDepth += 1.0f;
  }
}
