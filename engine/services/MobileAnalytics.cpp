/*
 * Answers dependency checks from a scripted status: a check only queues its callback in an outbox,
 * and a hook on the engine's Network phase delivers what is queued.
 */
#include "engine/services/MobileAnalytics.h"

#include "engine/core/Engine.h"
#include "engine/services/Services.h"

namespace engine::services {

const char* DependencyStatusName(MobileAnalytics::DependencyStatus status) {
  switch (status) {
    case MobileAnalytics::DependencyStatus::Available: return "Available";
    case MobileAnalytics::DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case MobileAnalytics::DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached for a value outside the enum, such as one cast from an integer.
  return "Unknown";
}

std::shared_ptr<MobileAnalytics> MobileAnalytics::MakeDefault(Engine& engine) {
  const bool available = engine.settings().GetBool("services.mobile_analytics.available", true);
  return std::make_shared<ScriptedMobileAnalytics>(
      engine, available ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
}

ScriptedMobileAnalytics::ScriptedMobileAnalytics(Engine& engine, DependencyStatus status) : status(status) {
  std::weak_ptr<Outbox> weak = outbox_;
  engine.AddHook(Phase::Network, [weak] {
    std::shared_ptr<Outbox> outbox = weak.lock();
    if (!outbox || outbox->answers.empty()) return;
    // The list is emptied before the callbacks run, so one that starts another check appends to a
    // fresh list, answered on the next run, and does not disturb this loop.
    auto answers = std::move(outbox->answers);
    outbox->answers.clear();
    for (auto& [callback, answer] : answers) {
      if (callback) callback(answer);
    }
  });
}

void ScriptedMobileAnalytics::CheckDependencies(std::function<void(DependencyStatus)> callback) {
  ++checks;
  // The status is fixed here, so changing it later leaves answers already queued as they were.
  outbox_->answers.emplace_back(std::move(callback), status);
}

ScriptedMobileAnalytics* ScriptedMobileAnalytics::Current() {
  return dynamic_cast<ScriptedMobileAnalytics*>(&Services::Current().Get<MobileAnalytics>());
}

}  // namespace engine::services
