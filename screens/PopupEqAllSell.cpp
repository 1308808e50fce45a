/*
 * Keeps the check marks in step with one stored flag per grade, reading the flags back at each
 * enabling.
 */
#include "screens/PopupEqAllSell.h"

#include "framework/LocalPrefsEx.h"

bool PopupEqAllSell::IsChecked(int32_t grade) { return LocalPrefsEx::getInt(CheckBoxKey(grade), 0) == 1; }

void PopupEqAllSell::OnEnable() {
  for (size_t grade = 0; grade < _goCheckList.size(); ++grade) {
    if (_goCheckList[grade]) _goCheckList[grade]->SetActive(IsChecked(static_cast<int32_t>(grade)));
  }
}

void PopupEqAllSell::OnClickCheckBox(int32_t grade) {
  const bool set = !IsChecked(grade);
  LocalPrefsEx::setInt(CheckBoxKey(grade), set ? 1 : 0);
  // The flag is already stored here; a grade without a mark only skips the drawing.
  if (grade >= 0 && static_cast<size_t>(grade) < _goCheckList.size() && _goCheckList[static_cast<size_t>(grade)]) {
    _goCheckList[static_cast<size_t>(grade)]->SetActive(set);
  }
}
