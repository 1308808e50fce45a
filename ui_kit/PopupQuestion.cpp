/*
 * Runs a copy of the confirm action, which may therefore replace OnClickConfirm, then deactivates
 * the panel even when no action is set.
 */
#include "ui_kit/PopupQuestion.h"

#include "engine/core/SceneObject.h"

void PopupQuestion::OnClickBtn() {
  if (auto confirm = OnClickConfirm) confirm();
  if (auto* obj = gameObject()) obj->SetActive(false);
}
