#pragma once
// The component the routines of every Run live on. One host is made on first use, on a persistent
// object of its own, so runs go on across scene loads; a new engine gets a new host.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

class Run;

class RunHost : public engine::Component {
 public:
  RunHost() = default;

  // The host of the running engine, or null; never creates one.
  static RunHost* Instance();
  // The host, created when there is none; null only when no engine is running.
  static RunHost* Require();

  int RunCount() const { return static_cast<int>(runs.size()); }
  // Keeps a run listed until it is done; a null run is ignored.
  std::shared_ptr<Run> Add(std::shared_ptr<Run> run);

 protected:
  void Awake() override;
  void Update() override;

 private:
  static engine::Ref<RunHost> instance;

  engine::Engine* engine_ = nullptr;
  std::vector<std::shared_ptr<Run>> runs;
};
