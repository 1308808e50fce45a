#pragma once
// The SDK's lucky-wheel panel: weighted slots, a short wind-up, then a few whole turns that stop inside
// the chosen slot's sector.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Random;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace Zandrel {

class CvsSpin : public engine::Component {
 public:
  using SpinStartCallBack = std::function<void(int32_t result)>;
  using SpinResultCallBack = std::function<void(int32_t result)>;

  SpinStartCallBack _startCallBack;
  SpinResultCallBack _resultCallBack;
  // The rotating wheel picture.
  engine::Ref<engine::Transform> _tsSpinImg;
  // Whole turns of the main spin.
  float _rotateValue = 3.0f;
  // Base duration of the main spin, seconds.
  float _rotateValueTime = 2.0f;
  // Wind-up angle in degrees before the spin.
  float _backRotateValue = -14.0f;
  float _backRotateValueTime = 0.7f;
  // Weight of each slot.
  std::vector<float> _percentValue;
  // Equal sectors on the wheel picture.
  int32_t _itemCnt = 8;
  // Sum of the weights, computed at creation.
  float _totalSumPercent = 0.0f;
  int32_t _randIdx = 0;
  bool _isRotating = false;
  engine::Ref<engine::ui::Button> _btnClose;
  engine::Ref<engine::ui::Button> _btnStart;

  // Each replaces the callback held.
  void AddStartCallBack(SpinStartCallBack callBack) { _startCallBack = std::move(callBack); }
  void AddResultCallBack(SpinResultCallBack callBack) { _resultCallBack = std::move(callBack); }

  // Ignored while rotating.
  virtual void OnClickStart();
  // Hides the panel unless it is rotating.
  void OnClickClose();
  // A slot drawn by weight: the first slot whose range [s, s + w] holds the draw, else the last one;
  // 0 without weights.
  int32_t RandIdx();
  void StartSpin();
  void EndSpin();

  // The draws of RandIdx and StartSpin; the process-wide source when unset.
  engine::Random* random = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Random& Rng() const;
};

}  // namespace Zandrel
