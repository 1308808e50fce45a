#include "ui_kit/UEMessageReceiver.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

bool UEMessageReceiver::ReceiveMessage(std::string_view name) {
  for (const auto& [n, fn] : methods_) {
    if (n != name) continue;
    // A copy: the handler may register more methods or destroy its component.
    std::function<void()> call = fn;
    call();
    return true;
  }
  return false;
}

int UEMessageReceiver::SendMessage(engine::SceneObject* obj, std::string_view name) {
  if (!obj) return 0;
  // Handles first: a handler may add or destroy components.
  std::vector<engine::Ref<engine::Component>> targets;
  for (const auto& c : obj->components()) {
    if (dynamic_cast<UEMessageReceiver*>(c.get())) targets.emplace_back(c.get());
  }
  int received = 0;
  for (const auto& ref : targets) {
    auto* r = dynamic_cast<UEMessageReceiver*>(ref.get());
    if (r && r->ReceiveMessage(name)) ++received;
  }
  return received;
}
