/*
 * Supplies the recording sheet as the default and finds it again by casting the sheet in use.
 */
#include "engine/services/ShareSheet.h"

#include "engine/services/Services.h"

namespace engine::services {

std::shared_ptr<ShareSheet> ShareSheet::MakeDefault(Engine&) { return std::make_shared<ScriptedShareSheet>(); }

ScriptedShareSheet* ScriptedShareSheet::Current() {
  return dynamic_cast<ScriptedShareSheet*>(&Services::Current().Get<ShareSheet>());
}

}  // namespace engine::services
