#pragma once
// The content lists (sprites, fonts, materials, audio clips): one entry a line, blank-separated
// fields, '#' starts a comment line. Numbers use '.' whatever the locale.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// Calls fn(lineNumber, fields) for every line that holds something.
void ForEachListLine(std::string_view text, const std::function<void(int, const std::vector<std::string_view>&)>& fn);
std::optional<float> ParseListFloat(std::string_view field);
std::optional<int> ParseListInt(std::string_view field);
// The whole file, or nothing (logged) when it cannot be read.
std::optional<std::string> ReadListFile(const std::string& path);

}  // namespace engine::detail
