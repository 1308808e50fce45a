#pragma once
// The studio SDK's tracking-consent gate: asks the platform for consent to track where that applies.
#include <cstdint>
#include <functional>

namespace Zandrel::IDFA {

// pending: the consent manager, the platform's consent flow and the server's prompt setting
class ManagerIDFA {
 public:
  ManagerIDFA() = delete;

  // Calls back once with whether tracking may go on.
  static void ShowIDFA(std::function<void(bool)> callback) {
    // pending: the consent flow; meanwhile true at once, as on this platform
    ++showCalls;
    if (callback) callback(true);
  }

  // Whether the iOS 14 consent flow is on.
  static bool IsIos14() {
    // pending: the consent manager's iOS 14 flag; never on this platform
    return false;
  }

  // ---- Pending: what the call above was asked, recorded until the consent gate is built
  static inline int32_t showCalls = 0;
};

}  // namespace Zandrel::IDFA
