#pragma once
// Base of every popup loaded from "Prefabs/UI/Popups/": animates itself in, waits for a button, a
// tap on its dark layer or the back key, animates itself out and destroys its own object. The
// static stack of enabled popups decides which one the back key closes (only the topmost).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "ui_kit/SimpleTweenerEx.h"
#include "ui_kit/UEPopupBackground.h"

namespace engine {
class RectTransform;
namespace render {
class Camera;
}
namespace ui {
class CanvasGroup;
}
}  // namespace engine

class UEPopup : public engine::Component {
 public:
  using DelOnCompleteHide = std::function<void()>;
  using Params = SimpleTweenerEx::Params;

  static constexpr float DEFAULT_TWEEN_DURATION = 0.2f;
  static inline int popupCount = 0;
  static inline int popupUniqueIndex = 0;
  static inline std::vector<int> popupStack;

  engine::Ref<UEPopupBackground> darkBackground;
  engine::Ref<engine::RectTransform> popBody;
  std::vector<engine::Ref<engine::render::Camera>> cameras;
  bool canBackgroundClose = true;
  SimpleTweenerEx bodyScaleTweener;
  TweenLerp<engine::Vector3> bodyScaleTweenValue;
  engine::Vector3 bodyScaleBeginValue{0.0f, 0.0f, 0.0f};
  engine::Vector3 bodyScaleEndValue{1.0f, 1.0f, 1.0f};
  SimpleTweenerEx alphaTweener;
  TweenLerp<float> alphaTweenValue;
  DelOnCompleteHide onCompleteHide;
  bool showing = false;
  bool completeShow = false;
  bool completeHide = false;
  bool initialized = false;
  int uniqueIndex = 0;
  engine::Ref<engine::ui::CanvasGroup> bodyFadeGroup;

  // Loads the template, makes an instance in the current scene and answers its T; null (logged by
  // the loader) when there is no template, null too when the instance has no T.
  template <class T>
  static T* GetInstantiateComponent(std::string_view path) {
    return GetInstantiateComponent<T>(engine::Resources::Load(path));
  }
  template <class T>
  static T* GetInstantiateComponent(const engine::Prefab* prefab) {
    engine::SceneObject* obj = engine::Instantiate(prefab);
    return obj ? obj->GetComponent<T>() : nullptr;
  }

  static bool HasPopup() { return popupCount > 0; }
  static void HideAll();
  static void HideAllForReset();

  virtual void Show(float tweenDuration, bool usingScaleAnim);
  virtual void Hide(float tweenDuration, bool usingScaleAnim);
  virtual bool Closeable() const { return false; }
  virtual void OnClickClose();
  virtual void OnCompleteShow(const Params& onCompleteParms);
  virtual void OnCompleteHide(const Params& onCompleteParms);
  virtual void OnPressedBackKey();
  void OnClickDarkBackground();

  void SetOnCompleteHide(DelOnCompleteHide action) { onCompleteHide = std::move(action); }
  bool Showing() const { return showing; }
  bool CompleteShow() const { return completeShow; }
  bool CompleteHide() const { return completeHide; }

  float GetCameraDepthMax() const;
  void SetCameraDepth(float startDepth);

 protected:
  void Start() override {}
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetUp(bool usingScaleAnim);
};
