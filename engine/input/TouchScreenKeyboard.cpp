/*
 * Creates keyboards and remembers the latest through a weak pointer, so whoever holds the shared
 * pointer decides how long it lives.
 */
#include "engine/input/TouchScreenKeyboard.h"

namespace engine::input {

namespace {
std::weak_ptr<TouchScreenKeyboard>& LastOpened() {
  static std::weak_ptr<TouchScreenKeyboard> last;
  return last;
}
}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, Options options) {
  auto kb = std::make_shared<TouchScreenKeyboard>();
  kb->text_ = std::move(text);
  kb->options_ = options;
  LastOpened() = kb;
  return kb;
}

// Also null once the last opened keyboard has been destroyed.
std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Last() { return LastOpened().lock(); }

}  // namespace engine::input
