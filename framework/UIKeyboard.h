#pragma once
// Opens the on-screen keyboard and hands its final status and text to a callback.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/TouchScreenKeyboard.h"

class UIKeyboard : public engine::Component {
 public:
  using Status = engine::input::TouchScreenKeyboard::Status;
  using Callback = std::function<void(Status, const std::string&)>;

  // Empty text, default layout, no autocorrection, multi-line, not secure.
  void ShowKeyboard(Callback callback);
  bool IsOpen() const { return keyboard_ != nullptr; }

 protected:
  void Update() override;

 private:
  std::shared_ptr<engine::input::TouchScreenKeyboard> keyboard_;
  Callback callback_;
};
