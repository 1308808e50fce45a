/*
 * Finds skeleton data by name, reading a file on the first request and answering from the cache
 * afterwards. Get checks the name before any path is built from it, then leaves reading and
 * parsing to SkeletonData::LoadFile.
 */
#include "engine/anim/SkeletonLibrary.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// File names only: no separators, no leading dot, nothing that could leave the folder.
bool SafeName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

}  // namespace

SkeletonLibrary::SkeletonLibrary(Engine& engine) : engine_(engine) {}

std::string SkeletonLibrary::directory() const {
  std::string dir = engine_.settings().GetString("content.dir", "content");
  // Without this an empty setting would give "/skeletons", at the root of the file system.
  if (dir.empty()) dir = ".";
  return dir + "/skeletons";
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(std::string_view name) {
  // A hit may hold null, the mark of an earlier failure.
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  std::shared_ptr<const SkeletonData> data;
  if (!SafeName(name)) {
    Debug::LogError("skeleton name '" + std::string(name) + "' is not a file name");
  } else {
    std::string error;
    data = SkeletonData::LoadFile(directory() + "/" + std::string(name) + ".json", std::string(name), &error);
    if (!data) Debug::LogError("skeleton '" + std::string(name) + "': " + error);
  }
  // Failures are stored too, so a file that appears later is not picked up until Add replaces the
  // entry.
  cache_.emplace(std::string(name), data);
  return data;
}

void SkeletonLibrary::Add(std::shared_ptr<const SkeletonData> data) {
  if (!data) return;
  // Holders of replaced data keep it alive through their own pointers.
  cache_.insert_or_assign(data->name(), std::move(data));
}

}  // namespace engine
