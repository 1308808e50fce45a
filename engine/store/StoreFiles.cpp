/*
 * Creates directories, renames a damaged file and its companions out of the way, and flushes
 * directory entries. Moving a file aside ends with the directory flush, so the renames are pushed
 * to the disk before the new name is returned. Failing to make a directory or to move the main
 * file is logged and returned; the flush is best effort and reports nothing.
 */
#include "engine/store/StoreFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine::store_files {

namespace fs = std::filesystem;

bool EnsureDirectory(const std::string& dir) {
  if (dir.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    Debug::LogError("store: cannot create the data directory " + dir + ": " + ec.message());
    return false;
  }
  return true;
}

std::optional<std::string> SetAside(const std::string& path, const std::vector<std::string>& companionSuffixes) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".damaged-" + std::to_string(n);
    // The check does not follow links, so a dangling link counts as a taken name too; rename would
    // replace it.
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
      Debug::LogError("store: cannot move " + path + " aside: " + std::strerror(errno));
      return std::nullopt;
    }
    for (const auto& suffix : companionSuffixes) {
      std::string from = path + suffix;
      if (fs::exists(fs::symlink_status(from, ec))) std::rename(from.c_str(), (aside + suffix).c_str());
    }
    SyncDirectoryOf(path);
    return aside;
  }
  Debug::LogError("store: no free name to move " + path + " aside");
  return std::nullopt;
}

void SyncDirectoryOf(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  // A bare file name has no parent part; its entry is in the current directory.
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace engine::store_files
