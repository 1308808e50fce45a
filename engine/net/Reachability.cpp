/*
 * Decides whether the engine treats the device as having a network. The constructor turns a
 * setting into a mode, and reachable() answers from that mode, asking the app's probe or the
 * interface list only in Auto. That answer is cached with its frame number, so calls within one
 * frame agree even if the network changes between them.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string>

#include "engine/core/Debug.h"

namespace engine::net {

Reachability::Reachability(Engine& engine) : engine_(engine) {
  const std::string mode = engine.settings().GetString("net.reachability", "reachable");
  if (mode == "offline") {
    mode_ = ReachabilityMode::NotReachable;
  } else if (mode == "auto") {
    mode_ = ReachabilityMode::Auto;
  } else if (mode != "reachable") {
    // An unknown mode only logs: mode_ keeps its default, Reachable.
    Debug::LogWarning("net.reachability: unknown mode '" + mode + "', using 'reachable'");
  }
}

Reachability& Reachability::Current() { return Engine::Require().System<Reachability>(); }

bool Reachability::IsReachable() {
  Engine* eng = Engine::Current();
  return eng ? eng->System<Reachability>().reachable() : true;
}

bool Reachability::reachable() {
  switch (mode_) {
    case ReachabilityMode::Reachable:
      return true;
    case ReachabilityMode::NotReachable:
      return false;
    case ReachabilityMode::Auto:
      break;
  }
  const int frame = engine_.time().frameCount;
  if (frame != probedFrame_) {
    probedFrame_ = frame;
    probed_ = probe_ ? probe_() : HasNetworkInterface();
  }
  return probed_;
}

bool Reachability::HasNetworkInterface() {
  ifaddrs* list = nullptr;
  // A failed query counts as no network, and there is no list to free.
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    // An interface can be listed without an address.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    const unsigned flags = i->ifa_flags;
    found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
            !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace engine::net
