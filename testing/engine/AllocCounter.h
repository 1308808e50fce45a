#pragma once
// Counts global allocations of one program (benchmarks, allocation tests).
// Include it in exactly one source file of the program: it replaces operator new and delete.
// Sanitizer builds bring their own allocator, so counting is off there (Enabled() is false).
#include <atomic>
#include <cstdlib>
#include <new>

namespace kelvaris::testing {

inline std::atomic<long>& AllocationCount() {
  static std::atomic<long> count{0};
  return count;
}

#if !defined(__SANITIZE_ADDRESS__)
constexpr bool kAllocationCountingEnabled = true;
#else
constexpr bool kAllocationCountingEnabled = false;
#endif

}  // namespace kelvaris::testing

#if !defined(__SANITIZE_ADDRESS__)
// malloc is paired with free; gcc's inliner cannot see that in optimised builds.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  kelvaris::testing::AllocationCount().fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
