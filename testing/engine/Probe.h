/*
 * Appends lifecycle hooks to a vector the test owns, in the order they arrive; probes that share
 * one vector show the order across components.
 */
#pragma once
// A component that records every engine hook it receives as "<tag>.<Hook>".
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace kelvaris::testing {

class Probe : public engine::Component {
 public:
  // The log pointer is used unchecked, so it must not be null and must outlive the probe,
  // OnDestroy included.
  Probe(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  // One hook gives two names: tag "a" logs "a.Pause" for true and "a.Resume" for false.
  void OnApplicationPause(bool p) override { Add(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Add("Quit"); }

 private:
  void Add(const char* hook) { log_->push_back(tag_ + "." + hook); }
  std::vector<std::string>* log_;
  std::string tag_;
};

}  // namespace kelvaris::testing
