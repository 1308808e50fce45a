#pragma once
// Calling a method by name on every component of an object. Our engine has no reflection, so a
// component that wants such calls derives from UEMessageReceiver and registers its methods by name
// (usually in its constructor or Awake); SendMessage calls every registered handler of that name on
// the object's components, in component order. No receiver is no error.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
}

class UEMessageReceiver {
 public:
  virtual ~UEMessageReceiver() = default;

  void RegisterMethod(std::string name, std::function<void()> fn) {
    methods_.emplace_back(std::move(name), std::move(fn));
  }
  // True when a method of that name ran.
  bool ReceiveMessage(std::string_view name);

  // Every enabled or disabled component of obj with a method of that name receives the call;
  // answers how many did.
  static int SendMessage(engine::SceneObject* obj, std::string_view name);

 private:
  std::vector<std::pair<std::string, std::function<void()>>> methods_;
};
