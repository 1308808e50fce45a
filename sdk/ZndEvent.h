#pragma once
// The studio's own analytics client: launch-funnel progress and the other records it sends to the
// studio's analytics service.
#include <cstdint>
#include <functional>
#include <vector>

namespace Zandrel::Analytics {

// pending: the studio analytics client (its records, the common fields and the POST to the service)
class ZndEvent {
 public:
  ZndEvent() = delete;

  // A "progress" record with the launch-funnel step; callback (may be empty) once it is sent. The
  // result is not awaited.
  static void ReportProgress(int32_t step, std::function<void()> callback = nullptr) {
    // pending: the record and its POST; meanwhile the step is recorded and the callback is dropped
    (void)callback;
    reportedSteps.push_back(step);
  }

  // ---- Pending: what the call above was asked, recorded until the client is built (oldest first)
  static inline std::vector<int32_t> reportedSteps;
};

}  // namespace Zandrel::Analytics
