/*
 * Reads a content list into memory, splits it into lines of blank-separated fields, and converts
 * single fields to numbers. Failures come back as empty optionals, so the caller decides what a
 * bad entry means.
 */
#include "engine/render/ListFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"

namespace engine::detail {

// The fields are views into text and the vector is reused for the next line, so a callback that
// keeps either must copy. Blank and comment lines are skipped but still counted, which keeps
// lineNo equal to the line in the file.
void ForEachListLine(std::string_view text, const std::function<void(int, const std::vector<std::string_view>&)>& fn) {
  std::vector<std::string_view> fields;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    ++lineNo;
    pos = end + 1;
    fields.clear();
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      if (i > start) fields.push_back(line.substr(start, i - start));
    }
    if (fields.empty() || fields[0].front() == '#') continue;
    fn(lineNo, fields);
    if (end == text.size()) break;
  }
}

std::optional<float> ParseListFloat(std::string_view field) {
  float v = 0.0f;
  auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  // The whole field must be consumed, so "1.5x" fails; from_chars accepts "inf" and "nan", hence
  // the finite check.
  if (ec != std::errc() || ptr != field.data() + field.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ParseListInt(std::string_view field) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (ec != std::errc() || ptr != field.data() + field.size()) return std::nullopt;
  return v;
}

std::optional<std::string> ReadListFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("content list not readable: " + path);
    return std::nullopt;
  }
  // Binary mode keeps any '\r', which the splitter treats as a blank. An empty file gives an empty
  // string, not nullopt.
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace engine::detail
