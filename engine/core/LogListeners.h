#pragma once
// The platform's log event: listeners hear every log line (redacted) after the sink has it.
#include <cstddef>

#include "engine/core/Debug.h"

namespace engine {

class LogListeners {
 public:
  // Answers the handle to remove the listener with; never 0.
  static int Add(LogSink listener);
  static void Remove(int handle);
  static size_t Count();
};

}  // namespace engine
