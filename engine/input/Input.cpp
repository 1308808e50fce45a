/*
 * Turns queued key and touch changes into the state a frame reads. The static calls go to the
 * current engine's InputSystem: injection appends to pending_, and BeginFrame, hooked in at the
 * start of the frame, ages the old state and then applies what it can. A stamp per key and touch
 * holds the frame of its last change, which limits each to one change a frame. Mouse state is
 * derived from the touches afterwards.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/input/InputSystem.h"

namespace engine::input {

InputSystem::InputSystem(Engine& engine) {
  engine.AddHook(Phase::Network, [this] { BeginFrame(); }, kBeginFrameOrder);
}

// Key stamps can stay, since BeginFrame moves to a new frame number before they are compared. The
// last mouse position stays too. Held keys are dropped without reading as released, because up_ is
// cleared as well.
void InputSystem::Reset() {
  pending_.clear();
  held_.fill(false);
  down_.fill(false);
  up_.fill(false);
  touches_.clear();
  touchStamp_.clear();
  mouseHeld_ = mouseDown_ = mouseUp_ = false;
}

bool InputSystem::AnyHeld() const { return std::find(held_.begin(), held_.end(), true) != held_.end(); }
bool InputSystem::AnyDown() const { return std::find(down_.begin(), down_.end(), true) != down_.end(); }

int InputSystem::FindTouch(int fingerId) const {
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (touches_[i].fingerId == fingerId) return static_cast<int>(i);
  }
  return -1;
}

void InputSystem::BeginFrame() {
  ++frame_;
  down_.fill(false);
  up_.fill(false);
  // Goes backwards so that erasing does not shift entries still to be visited. Stamps are erased
  // at the same index to stay in step with the touches.
  for (size_t i = touches_.size(); i-- > 0;) {
    Touch& t = touches_[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      touchStamp_.erase(touchStamp_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = Vector2::zero();
    }
  }
  // Swapping empties pending_, so changes that must wait go back in their original order and are
  // not retried in this loop.
  scratch_.swap(pending_);
  for (const Change& c : scratch_) {
    if (!Apply(c)) pending_.push_back(c);
  }
  scratch_.clear();

  bool wasHeld = mouseHeld_;
  mouseHeld_ = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
  // A second finger causes no new press, and the release comes when the last one lifts.
  mouseDown_ = !wasHeld && mouseHeld_;
  mouseUp_ = wasHeld && !mouseHeld_;
  // With no touch left, the last position remains.
  if (!touches_.empty()) mousePosition_ = touches_.front().position;
}

bool InputSystem::Apply(const Change& c) {
  using K = Change::Kind;
  if (c.kind == K::KeyDown || c.kind == K::KeyUp) {
    // Codes out of range count as done; returning false would keep them queued for good.
    if (!InRange(c.code)) return true;
    auto k = static_cast<size_t>(c.code);
    // Press, release and press of one key, queued together while it is up, therefore land in three
    // successive frames.
    if (keyStamp_[k] == frame_) return false;
    bool down = c.kind == K::KeyDown;
    // A change to the state the key already has is used up without a stamp, so a later one can
    // still land in this frame.
    if (held_[k] == down) return true;
    held_[k] = down;
    (down ? down_ : up_)[k] = true;
    keyStamp_[k] = frame_;
    return true;
  }
  int i = FindTouch(c.code);
  if (i >= 0 && touchStamp_[static_cast<size_t>(i)] == frame_) return false;
  if (c.kind == K::TouchBegin) {
    // A finger that ended last frame was already removed by BeginFrame, so it can begin again now.
    if (i >= 0) {
      Debug::LogWarning("Input: finger " + std::to_string(c.code) + " began twice; ignored");
      return true;
    }
    Touch t;
    t.fingerId = c.code;
    t.position = c.position;
    t.phase = TouchPhase::Began;
    touches_.push_back(t);
    touchStamp_.push_back(frame_);
    return true;
  }
  if (i < 0) return true;  // a finger that is not down
  Touch& t = touches_[static_cast<size_t>(i)];
  if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return true;
  if (c.kind == K::TouchMove) {
    t.deltaPosition = c.position - t.position;
    t.position = c.position;
    t.phase = TouchPhase::Moved;
  } else {
    t.phase = c.kind == K::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
  }
  touchStamp_[static_cast<size_t>(i)] = frame_;
  return true;
}

// The static face.

namespace {
InputSystem& Sys() { return InputSystem::Require(); }
int Code(KeyCode k) { return static_cast<int>(k); }
}  // namespace

bool Input::GetKey(KeyCode key) { return Sys().Held(Code(key)); }
bool Input::GetKeyDown(KeyCode key) { return Sys().Down(Code(key)); }
bool Input::GetKeyUp(KeyCode key) { return Sys().Up(Code(key)); }
bool Input::anyKey() { return Sys().AnyHeld() || Sys().mouseHeld(); }
bool Input::anyKeyDown() { return Sys().AnyDown() || Sys().mouseDown(); }

int Input::touchCount() { return static_cast<int>(Sys().touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& t = Sys().touches();
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " out of range");
    return Touch{};
  }
  return t[static_cast<size_t>(index)];
}

// The reference is to live state that the next BeginFrame changes; copy it to keep a frame's
// touches.
const std::vector<Touch>& Input::touches() { return Sys().touches(); }

Vector3 Input::mousePosition() {
  Vector2 p = Sys().mousePosition();
  return {p.x, p.y, 0.0f};
}
bool Input::GetMouseButton(int button) { return button == 0 && Sys().mouseHeld(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Sys().mouseDown(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Sys().mouseUp(); }

void Input::PressKey(KeyCode key) { Sys().Queue({InputSystem::Change::Kind::KeyDown, Code(key), {}}); }
void Input::ReleaseKey(KeyCode key) { Sys().Queue({InputSystem::Change::Kind::KeyUp, Code(key), {}}); }
// The release waits a frame because the press stamped the key. With the key already held, the
// press has no effect and the release lands at once in the next frame.
void Input::TapKey(KeyCode key) {
  PressKey(key);
  ReleaseKey(key);
}
void Input::BeginTouch(int fingerId, Vector2 position) {
  Sys().Queue({InputSystem::Change::Kind::TouchBegin, fingerId, position});
}
void Input::MoveTouch(int fingerId, Vector2 position) {
  Sys().Queue({InputSystem::Change::Kind::TouchMove, fingerId, position});
}
void Input::EndTouch(int fingerId) { Sys().Queue({InputSystem::Change::Kind::TouchEnd, fingerId, {}}); }
void Input::CancelTouch(int fingerId) { Sys().Queue({InputSystem::Change::Kind::TouchCancel, fingerId, {}}); }
void Input::ResetAll() { Sys().Reset(); }

}  // namespace engine::input
