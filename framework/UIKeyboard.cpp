/*
 * Opens a keyboard, then polls it on each Update until it is done or cancelled and calls back
 * once, with the text only when done.
 */
#include "framework/UIKeyboard.h"

void UIKeyboard::ShowKeyboard(Callback callback) {
  engine::input::TouchScreenKeyboard::Options options;
  options.autocorrection = false;
  options.multiline = true;
  options.secure = false;
  keyboard_ = engine::input::TouchScreenKeyboard::Open("", options);
  // Replaces a callback that is still pending, which then never runs.
  callback_ = std::move(callback);
}

void UIKeyboard::Update() {
  if (!keyboard_) return;
  const Status status = keyboard_->status();
  if (status != Status::Done && status != Status::Canceled) return;
  // Forget first: the callback may open a new keyboard.
  auto keyboard = std::move(keyboard_);
  auto callback = std::move(callback_);
  keyboard_.reset();
  callback_ = nullptr;
  if (callback) callback(status, status == Status::Done ? keyboard->text() : std::string());
}
