/*
 * Expands a composite format in one left-to-right pass: plain characters and doubled braces are
 * copied, and each opening brace is handed to a parser that yields index, width, format and end
 * position. The chosen argument then turns itself into text by its stored type tag, and the result
 * is padded on the left or right. Faults do not stop the scan; they set one flag, checked after
 * the loop.
 */
#include "engine/text/Format.h"

#include "engine/core/Debug.h"
#include "engine/text/Utf16.h"

namespace engine::text {
namespace {

// ReadNumber refuses a value that reaches its limit, so the largest index is 999999 and the
// largest width 99999. Stopping there also keeps the multiplication by ten within int.
constexpr int kMaxIndex = 1000000;
constexpr int kMaxWidth = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads digits at `p` into `value`; false when there are none or too many.
bool ReadNumber(std::string_view f, size_t& p, int limit, int& value) {
  if (p >= f.size() || !IsDigit(f[p])) return false;
  value = 0;
  while (p < f.size() && IsDigit(f[p])) {
    value = value * 10 + (f[p++] - '0');
    if (value >= limit) return false;
  }
  return true;
}

void SkipSpaces(std::string_view f, size_t& p) {
  while (p < f.size() && f[p] == ' ') ++p;
}

struct Item {
  int index = 0;
  int width = 0;
  std::string_view format;
  size_t end = 0;  // just past the closing brace
};

// Parses "{index[,width][:format]}" starting at the opening brace.
bool ParseItem(std::string_view f, size_t open, Item& item) {
  // The caller guarantees that a '{' stands at `open`. On failure the item may be half filled, so
  // it must be thrown away.
  size_t p = open + 1;
  if (!ReadNumber(f, p, kMaxIndex, item.index)) return false;
  SkipSpaces(f, p);
  if (p < f.size() && f[p] == ',') {
    ++p;
    SkipSpaces(f, p);
    bool left = p < f.size() && f[p] == '-';
    if (left) ++p;
    if (!ReadNumber(f, p, kMaxWidth, item.width)) return false;
    // A negative width means left-aligned: "{1,-3}" gives -3, and "a" comes out as "a  ".
    if (left) item.width = -item.width;
    SkipSpaces(f, p);
  }
  if (p < f.size() && f[p] == ':') {
    size_t start = ++p;
    while (p < f.size() && f[p] != '}') {
      if (f[p] == '{') return false;
      ++p;
    }
    item.format = f.substr(start, p - start);
  }
  if (p >= f.size() || f[p] != '}') return false;
  item.end = p + 1;
  return true;
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
  switch (type_) {
    case Type::Null: return {};
    case Type::Bool: return i_ != 0 ? "True" : "False";
    case Type::Char: return std::string(1, static_cast<char>(i_));
    // Small integers are stored widened; casting back picks the 32-bit overload, so -1 under "X"
    // gives eight F's and not sixteen.
    case Type::Int32: return text::ToString(static_cast<int32_t>(i_), format);
    case Type::UInt32: return text::ToString(static_cast<uint32_t>(u_), format);
    case Type::Int64: return text::ToString(i_, format);
    case Type::UInt64: return text::ToString(u_, format);
    case Type::Float: return text::ToString(static_cast<float>(d_), format);
    case Type::Double: return text::ToString(d_, format);
    case Type::Text: return std::string(text_);
    case Type::Enum: return enumText_(i_, format);
    case Type::Custom: return customText_(object_, format);
  }
  return {};
}

std::string FormatList(std::string_view f, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(f.size() + 16);
  bool faulty = false;
  size_t i = 0;
  while (i < f.size()) {
    char c = f[i];
    if (c == '}') {
      if (i + 1 < f.size() && f[i + 1] == '}') {
        ++i;
      } else {
        faulty = true;
      }
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    Item item;
    if (!ParseItem(f, i, item)) {
      // Not an item: the brace stays as text and scanning goes on after it.
      faulty = true;
      out += '{';
      ++i;
      continue;
    }
    if (static_cast<size_t>(item.index) >= args.size()) {
      faulty = true;
      out.append(f.substr(i, item.end - i));
      i = item.end;
      continue;
    }
    std::string text = args[static_cast<size_t>(item.index)].ToString(item.format);
    size_t width = static_cast<size_t>(item.width < 0 ? -item.width : item.width);
    // Counting UTF-16 units walks the text, so it is skipped when no width was given.
    size_t length = width > 0 ? Utf16Length(text) : 0;
    if (item.width > 0 && length < width) out.append(width - length, ' ');
    out += text;
    if (item.width < 0 && length < width) out.append(width - length, ' ');
    i = item.end;
  }
  if (faulty) {
    std::string msg = "Format: unmatched brace or bad item in \"";
    msg.append(f);
    msg += "\" (";
    msg += std::to_string(args.size());
    msg += " argument(s)); kept as text";
    // Logged once per call, however many faults the loop met.
    Debug::LogWarning(msg);
  }
  return out;
}

}  // namespace engine::text
