/*
 * Supplies the in-memory call recorder as the default attribution service and finds it again by a
 * checked downcast.
 */
#include "engine/services/Attribution.h"

#include "engine/services/Services.h"

namespace engine::services {

std::shared_ptr<Attribution> Attribution::MakeDefault(Engine&) { return std::make_shared<ScriptedAttribution>(); }

ScriptedAttribution* ScriptedAttribution::Current() {
  return dynamic_cast<ScriptedAttribution*>(&Services::Current().Get<Attribution>());
}

}  // namespace engine::services
