#include "sdk/AppEventManager.h"

namespace Zandrel {

void AppEventManager::SendAttributionEvent(std::string_view eventName, const std::optional<Parameters>& parameter) {
  // pending: the attribution SDK itself (bare name when empty, else name with parameters; "_DEV" suffix
  // in the editor)
  sentAttributionEvents_.push_back({std::string(eventName), parameter.value_or(Parameters{})});
}

}  // namespace Zandrel
