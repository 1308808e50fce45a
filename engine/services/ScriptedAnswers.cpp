/*
 * Runs scripted answers in the frame they fall due. After stores an answer with the current frame
 * count plus its delay, and the Network hook calls Deliver, which advances the count and runs what
 * is due. An answer scheduled at count 5 with delay 2 runs when the count reaches 7.
 */
#include "engine/services/ScriptedAnswers.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace engine::services {

ScriptedResult ParseScriptedResult(std::string_view text, ScriptedResult fallback) {
  std::string lower(text);
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "success") return ScriptedResult::Success;
  if (lower == "failure") return ScriptedResult::Failure;
  if (lower == "none") return ScriptedResult::None;
  return fallback;
}

ScriptedAnswers::ScriptedAnswers(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(Phase::Network, [this] { Deliver(); });
}

// The hook captures this, so it must not outlive the object.
ScriptedAnswers::~ScriptedAnswers() { engine_.RemoveHook(hook_); }

void ScriptedAnswers::After(int frames, std::function<void()> answer) {
  if (frames < 0 || !answer) return;
  if (frames == 0) {
    answer();
    return;
  }
  pending_.push_back({frame_ + frames, std::move(answer)});
}

void ScriptedAnswers::Deliver() {
  ++frame_;
  if (pending_.empty()) return;
  due_.clear();
  // Answers scheduled by an answer join a later frame: the lists are split before any runs.
  auto firstLater = std::stable_partition(pending_.begin(), pending_.end(),
                                          [this](const Pending& p) { return p.due <= frame_; });
  // The stable partition kept scheduling order within the due answers, and moving them out lets
  // After append to pending_ while they run.
  std::move(pending_.begin(), firstLater, std::back_inserter(due_));
  pending_.erase(pending_.begin(), firstLater);
  for (Pending& p : due_) p.answer();
  due_.clear();
}

}  // namespace engine::services
