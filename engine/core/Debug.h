#pragma once
// The log: Debug::Log / LogWarning / LogError go to one sink (stderr by default).
// Registered secrets are redacted from every line before it reaches the sink.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
  static LogSink SetSink(LogSink sink);

  // Every later line has each occurrence of a registered secret replaced by "[redacted]".
  static void AddSecret(std::string_view secret);
  static void RemoveSecret(std::string_view secret);
  static std::string Redact(std::string_view text);
};

// Collects log lines while alive (tests); restores the previous sink on destruction.
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  int CountLevel(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  LogSink previous_;
};

}  // namespace engine

// The game calls the log as `Debug::LogError(...)`.
using Debug = engine::Debug;
