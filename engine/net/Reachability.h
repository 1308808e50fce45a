#pragma once
// Whether the device has a network at all. The HTTP client asks before every request and sends
// nothing when the answer is no. It says nothing about whether a server can be reached.
//
// Setting "net.reachability": "reachable" (the default), "offline", or "auto" (the app's probe when
// it set one, else: some non-loopback interface is up).
#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"

namespace engine::net {

enum class ReachabilityMode : uint8_t { Reachable, NotReachable, Auto };

class Reachability final : public EngineSystem {
 public:
  explicit Reachability(Engine& engine);

  static Reachability& Current();
  // The current engine's answer; reachable when no engine runs.
  static bool IsReachable();

  bool reachable();
  ReachabilityMode mode() const { return mode_; }
  void SetMode(ReachabilityMode mode) { mode_ = mode; }
  // Tests switch the network on and off.
  void SetReachable(bool reachable) {
    mode_ = reachable ? ReachabilityMode::Reachable : ReachabilityMode::NotReachable;
  }
  // The app's own reading of the network state, used in Auto mode.
  void SetProbe(std::function<bool()> probe) { probe_ = std::move(probe); }

  // Some interface other than loopback is up and running with an IPv4 or IPv6 address.
  static bool HasNetworkInterface();

 private:
  Engine& engine_;
  ReachabilityMode mode_ = ReachabilityMode::Reachable;
  std::function<bool()> probe_;
  int probedFrame_ = -1;  // the probe runs at most once per frame
  bool probed_ = true;
};

}  // namespace engine::net
