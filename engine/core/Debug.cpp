/*
 * Sends each log line, with registered secrets replaced, to one sink and then to the listeners.
 * All settings live in one process-wide state behind a mutex; Write copies what it needs under the
 * lock and makes its calls after releasing it. LogCapture builds on the sink swap to collect lines
 * for as long as it lives.
 */
#include "engine/core/Debug.h"
#include "engine/core/LogListeners.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  LogSink sink;
  std::vector<std::string> secrets;
  std::vector<std::pair<int, LogSink>> listeners;
  int nextListener = 1;
};

LogState& State() {
  // Built on first use, so logging works even from the constructors of other static objects.
  static LogState state;
  return state;
}

void WriteStderr(LogLevel level, const std::string& text) {
  const char* tag = level == LogLevel::Error ? "E" : level == LogLevel::Warning ? "W" : "I";
  std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
}

// The caller must hold the state's mutex when passing its secrets. The secrets must not be empty,
// because an empty one would match at every position and the loop would not end.
std::string RedactLocked(const std::vector<std::string>& secrets, std::string_view text) {
  std::string out(text);
  for (const auto& secret : secrets) {
    size_t pos = 0;
    while ((pos = out.find(secret, pos)) != std::string::npos) {
      out.replace(pos, secret.size(), "[redacted]");
      // Steps over the 10 characters of "[redacted]", so the inserted text is not searched again
      // for the same secret.
      pos += 10;
    }
  }
  return out;
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
  LogSink sink;
  std::string text;
  // Copies let a sink or listener log, or add and remove listeners, without locking the mutex a
  // second time. A listener removed while a line is being delivered may still receive that line.
  std::vector<std::pair<int, LogSink>> listeners;
  {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    text = RedactLocked(st.secrets, message);
    sink = st.sink;
    listeners = st.listeners;
  }
  if (sink) {
    sink(level, text);
  } else {
    WriteStderr(level, text);
  }
  for (const auto& entry : listeners) entry.second(level, text);
}

size_t LogListeners::Count() {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  return st.listeners.size();
}

int LogListeners::Add(LogSink listener) {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  const int handle = st.nextListener++;
  // An empty listener gets a handle but is not stored, and removing that handle later does
  // nothing.
  if (listener) st.listeners.emplace_back(handle, std::move(listener));
  return handle;
}

void LogListeners::Remove(int handle) {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  std::erase_if(st.listeners, [handle](const auto& entry) { return entry.first == handle; });
}

LogSink Debug::SetSink(LogSink sink) {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  // An empty result means stderr was in use; passing it back to SetSink restores that.
  LogSink previous = std::move(st.sink);
  st.sink = std::move(sink);
  return previous;
}

void Debug::AddSecret(std::string_view secret) {
  if (secret.empty()) return;
  auto& st = State();
  std::lock_guard lock(st.mutex);
  // A secret is stored once however often it is added, so a single RemoveSecret ends its
  // redaction.
  if (std::find(st.secrets.begin(), st.secrets.end(), secret) == st.secrets.end()) {
    st.secrets.emplace_back(secret);
    // Longer secrets first, so a secret containing another is redacted whole.
    std::stable_sort(st.secrets.begin(), st.secrets.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  }
}

void Debug::RemoveSecret(std::string_view secret) {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  st.secrets.erase(std::remove(st.secrets.begin(), st.secrets.end(), secret), st.secrets.end());
}

std::string Debug::Redact(std::string_view text) {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  return RedactLocked(st.secrets, text);
}

LogCapture::LogCapture() {
  // While the capture lives, lines go to it and not to the previous sink. The sink holds this, so
  // the object must stay in place, and nested captures must end in reverse order.
  previous_ = Debug::SetSink([this](LogLevel level, const std::string& text) {
    entries_.push_back({level, text});
  });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, so a fragment that occurs twice in one line adds 1.
int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& e : entries_) {
    if (e.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

int LogCapture::CountLevel(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) {
    if (e.level == level) ++n;
  }
  return n;
}

}  // namespace engine
