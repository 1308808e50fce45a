/*
 * Draws a slot by weight, then turns the wheel so that it stops in that slot's sector. The slot is
 * fixed before anything moves and the animation only illustrates it. A start click passes through
 * RandIdx, the start callback and StartSpin, whose two chained tweens end in EndSpin and the
 * result callback. The rotating flag blocks both buttons in between.
 */
#include "sdk/CvsSpin.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"

namespace Zandrel {

engine::Random& CvsSpin::Rng() const { return random ? *random : engine::Random::Default(); }

void CvsSpin::Awake() {
  if (_btnStart) _btnStart->onClick.Add([this] { OnClickStart(); });
  if (_btnClose) _btnClose->onClick.Add([this] { OnClickClose(); });
  // The weights are summed once, so they must be set before the component wakes.
  for (float weight : _percentValue) _totalSumPercent += weight;
}

void CvsSpin::OnEnable() {
  if (_tsSpinImg) _tsSpinImg->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void CvsSpin::OnClickStart() {
  if (_isRotating) return;
  _randIdx = RandIdx();
  if (_startCallBack) _startCallBack(_randIdx);
  StartSpin();
}

void CvsSpin::OnClickClose() {
  if (_isRotating) return;
  gameObject()->SetActive(false);
}

int32_t CvsSpin::RandIdx() {
  if (_percentValue.empty()) return 0;
  const float r = Rng().Range(0.0f, _totalSumPercent);
  float sum = 0.0f;
  const int32_t last = static_cast<int32_t>(_percentValue.size()) - 1;
  for (int32_t i = 0; i < last; ++i) {
    const float weight = _percentValue[static_cast<size_t>(i)];
    // Both ends count, so a draw on a border goes to the earlier slot: weights 1 and 1 with r = 1
    // give slot 0.
    if (sum <= r && r <= sum + weight) return i;
    sum += weight;
  }
  // The last slot takes whatever the loop left over, including rounding differences in the running
  // sum.
  return last;
}

void CvsSpin::StartSpin() {
  _isRotating = true;
  const float n = static_cast<float>(_itemCnt > 0 ? _itemCnt : 1);
  // A fraction of one turn, kept 0.001 off the sector's borders: slot 3 of 8 gives 0.376 to 0.499.
  const float f = Rng().Range(static_cast<float>(_randIdx) / n + 0.001f, static_cast<float>(_randIdx + 1) / n - 0.001f);
  engine::Transform* wheel = _tsSpinImg.get();
  if (!wheel) {
    // Nothing to turn: the spin still ends, so the result is never lost.
    EndSpin();
    return;
  }
  const float windUpTo = wheel->localEulerAngles().z + _backRotateValue;
  engine::Ref<CvsSpin> self(this);
  engine::tween::LocalRotateZ(wheel, windUpTo, _backRotateValueTime, engine::tween::RotateMode::Shortest)
      .OnComplete([self, f] {
        if (!self) return;
        engine::Transform* img = self->_tsSpinImg.get();
        if (!img) {
          self->EndSpin();
          return;
        }
        // With 3 turns and f = 0.376 the target is 1215.36 degrees, seen as 135.36, reached in
        // 2.376 seconds. Beyond360 keeps the whole turns.
        engine::tween::LocalRotateZ(img, (self->_rotateValue + f) * 360.0f, self->_rotateValueTime + f,
                                    engine::tween::RotateMode::Beyond360)
            .OnComplete([self] {
              if (self) self->EndSpin();
            });
      });
}

void CvsSpin::EndSpin() {
  // The flag is still set during the callback, so a start or close click made from inside it is
  // ignored.
  if (_resultCallBack) _resultCallBack(_randIdx);
  _isRotating = false;
}

}  // namespace Zandrel
