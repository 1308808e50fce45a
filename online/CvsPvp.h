#pragma once
// The arena HUD: the count-in, the time left, the training damage and one status bar per fighter, in
// the one-against-one layout (also for training) or the battle-royale one. A service component reached
// through Instance(); the lobby scene places one built by Build. Its canvas is off from its first frame
// until a match shows it.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ComponentSingleton.h"

class UIPvpStatusBar;
namespace engine {
class SceneObject;
namespace ui {
class Canvas;
class Text;
}  // namespace ui
}  // namespace engine

class CvsPvp : public ComponentSingleton<CvsPvp> {
 public:
  // Bars of each layout; the one-against-one layout has this many, the battle royale one per fighter.
  static constexpr int32_t kOneOnOneBars = 2;
  static constexpr int32_t kBattleRoyaleBars = 4;

  // ---- Fields (set in the scene)
  engine::Ref<engine::SceneObject> counterUI;  // the count-in animation
  engine::Ref<engine::ui::Text> timeLimitText;
  engine::Ref<engine::ui::Text> _txtTotalDamage;
  engine::Ref<engine::SceneObject> oneOnOneUIRoot;
  engine::Ref<engine::SceneObject> battleRoyaleUIRoot;
  // Bar 0 is the player's; bar i + 1 the enrolled fighter i.
  std::vector<engine::Ref<UIPvpStatusBar>> oneOnOnePvpUIs;
  std::vector<engine::Ref<UIPvpStatusBar>> battleRoyalePvpUIs;

  // The canvas on the HUD's object, looked up at first use; null without one.
  engine::ui::Canvas* Cvs();

  // Activates the HUD and enables its canvas.
  CvsPvp* Show();
  // Disables the canvas; the object stays active.
  CvsPvp* Hide();
  // The layout of the running match, its bars bound to the player's hero and the enrolled fighters in
  // enrolment order. Nothing without a match (logged).
  void Sync();
  void ShowCounter();
  void HideCounter();

  // The HUD's tree under parent (a root of its own with null): a canvas "CvsPvp" with "CounterUI"
  // (inactive), "TimeLimitText", "TxtTotalDamage", and the roots "OneOnOneUIRoot" (bars "Bar0", "Bar1")
  // and "BattleRoyaleUIRoot" (bars "Bar0".."Bar3").
  static CvsPvp* Build(engine::SceneObject* parent = nullptr);

 protected:
  void Start() override;
  // The texts, while the stage controller holds a match.
  void FixedUpdate() override;

 private:
  engine::Ref<engine::ui::Canvas> cvs;
  // What the texts show now, so that a step without change writes nothing.
  float shownTime_ = 0.0f;
  bool timeShown_ = false;
  uint64_t shownDamage_ = 0;
  int8_t damageMode_ = -1;  // -1 nothing written yet, 0 the empty text, 1 the training total
};
