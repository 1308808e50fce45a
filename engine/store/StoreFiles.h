#pragma once
// File helpers of the stores: directories, and setting a damaged file aside without losing it.
#include <optional>
#include <string>
#include <vector>

namespace engine::store_files {

// Creates the directory and its parents when missing; false (logged) when it cannot.
bool EnsureDirectory(const std::string& dir);

// Moves path to the first free "<path>.damaged-<n>" (n from 1) and each existing "<path><suffix>" companion
// to "<new name><suffix>". Answers the new name; null (logged) when the file cannot be moved.
std::optional<std::string> SetAside(const std::string& path, const std::vector<std::string>& companionSuffixes = {});

// Flushes a directory entry change (a created or renamed file) to the disk.
void SyncDirectoryOf(const std::string& path);

}  // namespace engine::store_files
