/*
 * Adds a log listener when the singleton wakes and removes it on destruction, with handle 0
 * meaning none is held.
 */
#include "sdk/CrashReporter.h"

#include "engine/core/LogListeners.h"

namespace Zandrel {

void CrashReporter::Awake() {
  ComponentSingleton<CrashReporter>::Awake();
  logHandle_ = engine::LogListeners::Add(&CrashReporter::HandleLog);
}

void CrashReporter::OnDestroy() {
  if (logHandle_ != 0) engine::LogListeners::Remove(logHandle_);
  logHandle_ = 0;
}

}  // namespace Zandrel
