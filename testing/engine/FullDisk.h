#pragma once
// A disk that fills up, for the stores' tests: while installed, SQLite files opened through the default file
// system fail (as a full disk does) every write that would grow a file past the space left, and every sync
// when syncs are set to fail. Files already open keep failing until the space is given back.
#include <cstdint>

namespace kelvaris::testing {

class FullDisk {
 public:
  static constexpr int64_t kUnlimited = -1;

  FullDisk();   // installs with unlimited space
  ~FullDisk();  // uninstalls
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Bytes files may still grow by, all together; kUnlimited for no limit.
  void SetSpace(int64_t bytes);
  void FailSyncs(bool fail);
  // Writes and syncs refused so far.
  int refusals() const;
};

}  // namespace kelvaris::testing
