/*
 * Queues Init callbacks and answers the whole queue together, at once or when CompleteInit is
 * called.
 */
#include "engine/services/Social.h"

#include "engine/services/Services.h"

namespace engine::services {

std::shared_ptr<Social> Social::MakeDefault(Engine& engine) {
  return std::make_shared<ScriptedSocial>(engine.settings().GetBool("services.social.init", true));
}

void ScriptedSocial::Init(InitCallback callback) {
  ++initCalls;
  held_.push_back(std::move(callback));
  if (!holdInit) CompleteInit();
}

bool ScriptedSocial::CompleteInit() {
  if (held_.empty()) return false;
  // The queue is emptied before any callback runs, so a callback that calls Init again does not
  // change the list being walked.
  std::vector<InitCallback> answering = std::move(held_);
  held_.clear();
  // Start-up never goes back: after one success, later calls report true even if initSucceeds is
  // now false.
  initialized_ = initialized_ || initSucceeds;
  for (InitCallback& cb : answering) {
    if (cb) cb(initialized_);
  }
  return true;
}

ScriptedSocial* ScriptedSocial::Current() { return dynamic_cast<ScriptedSocial*>(&Services::Current().Get<Social>()); }

}  // namespace engine::services
