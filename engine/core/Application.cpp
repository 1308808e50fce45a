/*
 * Answers questions about the app and device from the current settings, each with a default, and
 * keeps the app's requests in the engine's AppState. Settings are read again on each call, so a
 * changed value shows at once. Frame rate, vertical sync, quit and URL requests are just stored
 * here; acting on them is left to whoever reads them.
 */
#include "engine/core/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"

namespace engine {

namespace {
struct LangName {
  SystemLanguage lang;
  const char* name;
};
// Serves both directions of the lookup. A language added to the enum needs a row here, or its name
// comes out as "Unknown".
constexpr LangName kLangNames[] = {
    {SystemLanguage::Unknown, "Unknown"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Indonesian, "Indonesian"},
};

// Without an engine the requests go to one static state that lasts as long as the process. Nothing
// is copied between it and an engine, so a frame rate set before the engine exists is not seen
// once it runs.
Engine::AppState& AppStateOrFallback() {
  if (Engine* e = Engine::Current()) return e->app();
  static Engine::AppState fallback;
  return fallback;
}
}  // namespace

const char* SystemLanguageName(SystemLanguage lang) {
  for (const auto& l : kLangNames) {
    if (l.lang == lang) return l.name;
  }
  return "Unknown";
}

// The match is exact and case-sensitive: "Korean" is found, "korean" gives Unknown.
SystemLanguage SystemLanguageFromName(const std::string& name) {
  for (const auto& l : kLangNames) {
    if (name == l.name) return l.lang;
  }
  return SystemLanguage::Unknown;
}

std::string Application::version() { return Settings::Current().GetString("app.version", "1.0.0"); }
std::string Application::identifier() {
  return Settings::Current().GetString("app.identifier", "com.kelvaris.client");
}
std::string Application::platform() { return Settings::Current().GetString("app.platform", "Android"); }
std::string Application::persistentDataPath() {
  return Settings::Current().GetString("app.data_dir", "kelvaris-data");
}
std::string Application::temporaryCachePath() {
  std::string dir = Settings::Current().GetString("app.cache_dir", "");
  // An empty setting counts as unset, and the cache then follows the data folder, including one
  // changed by app.data_dir.
  return dir.empty() ? persistentDataPath() + "/cache" : dir;
}

SystemLanguage Application::systemLanguage() {
  std::string name = Settings::Current().GetString("device.language", "English");
  SystemLanguage lang = SystemLanguageFromName(name);
  // A setting of "Unknown" is a valid choice, so the warning is kept for names that merely failed
  // the lookup.
  if (lang == SystemLanguage::Unknown && name != "Unknown") {
    Debug::LogWarning("device.language is not a known language: " + name);
  }
  return lang;
}

int Application::targetFrameRate() { return AppStateOrFallback().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { AppStateOrFallback().targetFrameRate = fps; }
int Application::vSyncCount() { return AppStateOrFallback().vSyncCount; }
void Application::SetVSyncCount(int count) { AppStateOrFallback().vSyncCount = count; }

void Application::Quit() { AppStateOrFallback().quitRequested = true; }
bool Application::quitRequested() { return AppStateOrFallback().quitRequested; }

void Application::OpenURL(const std::string& url) { AppStateOrFallback().openedUrls.push_back(url); }
// Refers to the list of the state current at the time of the call, so it should not be kept beyond
// that engine.
const std::vector<std::string>& Application::openedUrls() { return AppStateOrFallback().openedUrls; }

std::string SystemInfo::deviceUniqueIdentifier() {
  return Settings::Current().GetString("device.id", "headless-0000-0000-0000-000000000001");
}
std::string SystemInfo::deviceModel() { return Settings::Current().GetString("device.model", "Headless"); }
std::string SystemInfo::operatingSystem() { return Settings::Current().GetString("device.os", "Android OS 13"); }

}  // namespace engine
