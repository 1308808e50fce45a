#pragma once
// App and device information (read from the settings, with defaults), the frame-rate cap, and the
// quit / open-URL requests, which are recorded when headless.
#include <string>
#include <vector>

namespace engine {

enum class SystemLanguage {
  Unknown,
  English,
  Korean,
  Japanese,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  German,
  Russian,
  Vietnamese,
  French,
  Spanish,
  Portuguese,
  Italian,
  Thai,
  Indonesian,
};

const char* SystemLanguageName(SystemLanguage lang);
SystemLanguage SystemLanguageFromName(const std::string& name);

class Application {
 public:
  static std::string version();          // "app.version", default "1.0.0"
  static std::string identifier();       // "app.identifier"
  static std::string platform();         // "app.platform", default "Android"
  static bool isEditor() { return false; }
  static SystemLanguage systemLanguage();  // "device.language", default English
  static std::string persistentDataPath();  // "app.data_dir"
  // Files the app may lose between runs: "app.cache_dir", default "cache" under the data folder.
  static std::string temporaryCachePath();

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Display refreshes per frame (0: no vertical sync); recorded.
  static int vSyncCount();
  static void SetVSyncCount(int count);

  static void Quit();
  static bool quitRequested();
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();
};

class SystemInfo {
 public:
  static std::string deviceUniqueIdentifier();  // "device.id"
  static std::string deviceModel();             // "device.model"
  static std::string operatingSystem();         // "device.os"
};

}  // namespace engine
