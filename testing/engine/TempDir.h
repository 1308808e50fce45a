#pragma once
// A fresh, empty folder under the system's temporary folder, removed with everything in it when the
// object goes. For tests and benchmarks that need real files (store databases, key files, server data).
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvaris::testing {

class TempDir {
 public:
  // The folder is named "<prefix>-XXXXXX" with a unique suffix; path() is "" when it could not be made.
  explicit TempDir(std::string_view prefix = "kelvaris") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // A path inside the folder (nothing is created).
  std::string file(std::string_view name) const { return (std::filesystem::path(path_) / name).string(); }

 private:
  std::string path_;
};

}  // namespace kelvaris::testing
