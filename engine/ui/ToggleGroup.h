#pragma once
// Toggles of which at most one is on; with allowSwitchOff false, one stays on once the group is
// enabled and has active toggles (the first one is turned on when none is).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public UIBehaviour {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The toggles that are on, in registration order.
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Turns the others off; `toggle` must be registered.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  void EnsureValidState();
  int toggleCount() const;

 protected:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  void Prune();
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
