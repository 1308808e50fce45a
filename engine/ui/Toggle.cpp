/*
 * Runs on/off controls and the groups that keep them exclusive. Clicks, submits and setter calls
 * end in Toggle::Set, which asks the group whether the change is allowed, lets it turn the others
 * off, then fades the mark and raises the event. Toggles register with their group when enabled
 * and leave it when disabled or destroyed, so the group's list follows the active ones. The group
 * writes isOn_ on its members directly when it corrects them, which bypasses the checks in Set.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  // Leave the old group first, or the toggle would stay in two lists. One that is inactive now is
  // registered later by OnEnable.
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
  group_ = Ref<ToggleGroup>(group);
  if (group && IsActive()) group->RegisterToggle(*this);
  // Joining a group while on counts as turning on in it.
  if (group && isOn_ && IsActive()) group->NotifyToggleOn(*this);
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  ToggleGroup* g = group_.get();
  bool inGroup = g && g->IsActive() && IsActive();
  if (!value && inGroup && !g->allowSwitchOff) {
    bool othersOn = false;
    // isOn_ is still true here, so the list contains this toggle itself and only a different one
    // counts.
    for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
    if (!othersOn) return;
  }
  // Set before the group is told, so handlers of the toggles being turned off already see this one
  // on.
  isOn_ = value;
  if (value && inGroup) g->NotifyToggleOn(*this, notify);
  PlayEffect();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) g->RegisterToggle(*this);
  // The state may have changed while the toggle was disabled, so the mark is matched to it again.
  PlayEffect();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void ToggleGroup::Prune() {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_) {
    if (t && t->isOn()) out.push_back(t.get());
  }
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (const auto& t : toggles_) {
    if (t && t->isOn()) return t.get();
  }
  return nullptr;
}

// Const methods cannot prune, so references to destroyed toggles may still be in the list and are
// left out of the count.
int ToggleGroup::toggleCount() const {
  int n = 0;
  for (const auto& t : toggles_) n += t.get() != nullptr;
  return n;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Without this, Set would refuse to turn off the last toggle that is on.
  allowSwitchOff = true;
  // Handlers run inside the loop and may enable, disable or regroup toggles; iterating a copy
  // keeps that from invalidating the loop.
  std::vector<Ref<Toggle>> copy = toggles_;
  for (auto& t : copy) {
    if (Toggle* p = t.get()) p->Set(false, sendCallback);
  }
  allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  Prune();
  std::vector<Ref<Toggle>> copy = toggles_;
  for (auto& t : copy) {
    Toggle* p = t.get();
    if (!p || p == &toggle || !p->isOn()) continue;
    // The one turned on is now on, so the others may always switch off.
    p->isOn_ = false;
    p->PlayEffect();
    if (sendCallback) p->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  Prune();
  for (const auto& t : toggles_) {
    if (t.get() == &toggle) return;
  }
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::EnsureValidState() {
  Prune();
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
    // Prune has just run and the list is not empty, so the front reference is live.
    Toggle* first = toggles_.front().get();
    first->isOn_ = true;
    first->PlayEffect();
    first->onValueChanged.Invoke(true);
  }
  // More than one on: keep the first.
  std::vector<Toggle*> on = ActiveToggles();
  // With toggles 1 and 2 on, 1 stays on and 2 goes off with its event.
  if (on.size() > 1) NotifyToggleOn(*on.front(), true);
}

}  // namespace engine::ui
