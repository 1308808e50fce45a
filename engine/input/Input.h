#pragma once
// Keys and touches of the current engine, read as the frame sees them, and their injection.
//
// Injected changes take effect at the start of the next frame (before anything else runs in it):
// a key pressed then reads held in every frame until released, and "down" only in its first frame.
// Each key and each finger changes at most once a frame; further changes queued for it wait for
// the following frames, so PressKey + ReleaseKey is a one-frame press and BeginTouch + EndTouch a
// one-frame tap. A touch that ended or was cancelled is gone the frame after; a touch that did not
// change in a frame reads Stationary. Mouse button 0 is held while a finger is down; the mouse
// position is the first touch's.
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Canceled;
  int tapCount = 1;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  static int touchCount();
  // A cancelled default touch (logged) for an index out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchSupported() { return true; }

  static Vector3 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // Injection.
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  // Down for one frame, up the frame after.
  static void TapKey(KeyCode key);
  static void BeginTouch(int fingerId, Vector2 position);
  static void MoveTouch(int fingerId, Vector2 position);
  static void EndTouch(int fingerId);
  static void CancelTouch(int fingerId);
  // Drops every held key, touch and queued change.
  static void ResetAll();
};

}  // namespace engine::input
