#pragma once
// Delivery of the scripted outside services' answers: each answer runs in the Network phase (step 1) a
// given number of frames after it was scheduled, in scheduling order; 0 frames runs it inside the call,
// a negative count never. A platform answers on the main thread, so the scripted ones do too.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::services {

// How a scripted request ends: it succeeds, fails, or never answers.
enum class ScriptedResult : uint8_t { Success, Failure, None };

// "success", "failure" or "none" (any case); anything else is the fallback.
ScriptedResult ParseScriptedResult(std::string_view text, ScriptedResult fallback = ScriptedResult::Success);

class ScriptedAnswers final : public EngineSystem {
 public:
  explicit ScriptedAnswers(Engine& engine);
  ~ScriptedAnswers() override;

  static ScriptedAnswers& Current() { return Engine::Require().System<ScriptedAnswers>(); }

  void After(int frames, std::function<void()> answer);
  // Answers scheduled and not yet delivered (the never-answered ones are not kept).
  size_t pending() const { return pending_.size(); }

 private:
  struct Pending {
    int64_t due = 0;
    std::function<void()> answer;
  };
  void Deliver();

  Engine& engine_;
  std::vector<Pending> pending_;  // in scheduling order
  std::vector<Pending> due_;      // reused every frame
  int64_t frame_ = 0;             // Network phases run so far
  Engine::HookId hook_ = 0;
};

}  // namespace engine::services
