#pragma once
// The on-screen keyboard. Headless, an open keyboard waits until a test (or the app's input layer)
// finishes or cancels it; the opened keyboards are recorded.
#include <memory>
#include <string>
#include <vector>

namespace engine::input {

class TouchScreenKeyboard {
 public:
  enum class Status { Visible, Done, Canceled, LostFocus };

  struct Options {
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
  };

  static std::shared_ptr<TouchScreenKeyboard> Open(std::string text, Options options);

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Status status() const { return status_; }
  bool active() const { return status_ == Status::Visible; }
  const Options& options() const { return options_; }

  // The player confirms with this text, or closes the keyboard.
  void Finish(std::string text) {
    text_ = std::move(text);
    status_ = Status::Done;
  }
  void Cancel() { status_ = Status::Canceled; }

  // The most recently opened keyboard (null when none was opened).
  static std::shared_ptr<TouchScreenKeyboard> Last();

 private:
  std::string text_;
  Options options_;
  Status status_ = Status::Visible;
};

}  // namespace engine::input
