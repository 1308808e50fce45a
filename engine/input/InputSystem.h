#pragma once
// Per-engine input state behind engine::input::Input. Queued changes are applied first thing in
// every frame (Network phase, lowest order).
#include <array>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine::input {

class InputSystem : public EngineSystem {
 public:
  static constexpr int kBeginFrameOrder = std::numeric_limits<int>::min();

  explicit InputSystem(Engine& engine);
  static InputSystem& Require() { return Engine::Require().System<InputSystem>(); }

  struct Change {
    enum class Kind { KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd, TouchCancel };
    Kind kind;
    int code;  // key code or finger id
    Vector2 position;
  };

  void Queue(Change c) { pending_.push_back(c); }
  void Reset();

  bool Held(int key) const { return InRange(key) && held_[static_cast<size_t>(key)]; }
  bool Down(int key) const { return InRange(key) && down_[static_cast<size_t>(key)]; }
  bool Up(int key) const { return InRange(key) && up_[static_cast<size_t>(key)]; }
  bool AnyHeld() const;
  bool AnyDown() const;
  const std::vector<Touch>& touches() const { return touches_; }
  bool mouseHeld() const { return mouseHeld_; }
  bool mouseDown() const { return mouseDown_; }
  bool mouseUp() const { return mouseUp_; }
  Vector2 mousePosition() const { return mousePosition_; }

 private:
  static bool InRange(int key) { return key >= 0 && key < kKeyCodeLimit; }
  void BeginFrame();
  // False when the key or finger already changed in this frame (the change waits).
  bool Apply(const Change& c);
  int FindTouch(int fingerId) const;

  int frame_ = 0;
  std::vector<Change> pending_;
  std::vector<Change> scratch_;
  std::array<bool, kKeyCodeLimit> held_{};
  std::array<bool, kKeyCodeLimit> down_{};
  std::array<bool, kKeyCodeLimit> up_{};
  std::array<int, kKeyCodeLimit> keyStamp_{};
  std::vector<Touch> touches_;
  std::vector<int> touchStamp_;
  bool mouseHeld_ = false;
  bool mouseDown_ = false;
  bool mouseUp_ = false;
  Vector2 mousePosition_;
};

}  // namespace engine::input
