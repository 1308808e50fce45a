#pragma once
// The studio SDK's spec download: the spec document of the current spec version, fetched once from the
// content host ("<project>-spec-<version>.json") and kept as text in the plain preferences, with the
// previous version's copy removed. A document must be a non-empty JSON text to be kept.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/net/HttpResult.h"
#include "framework/ComponentSingleton.h"

class SpecData;

namespace Zandrel {

class DataDownloader : public ComponentSingleton<DataDownloader> {
 public:
  using Callback = std::function<void(bool)>;

  // What a request carries to its completion.
  struct DownloadExtraData {
    std::string _key;  // the handler: "SpecData" or "Image"
    Callback _callback;
    std::string _fileName;
  };
  using Handler = std::function<bool(const engine::net::HttpResult& answer, const DownloadExtraData& extra)>;

  static constexpr const char* kLastSpecDataName = "LastSpecDataName";
  static constexpr int32_t kLocalSpecVersion = 9999;

  // The document of the current spec version into target, from the store or else downloaded; callback
  // (may be empty) gets whether it arrived. The target must outlive the download.
  void BeginDownloadSpecData(SpecData& target, Callback callback);
  // The last downloaded document into target, as version 9999; an empty text when none was kept.
  void LoadLocalSpecData(SpecData& target);
  // One GET; the answer goes to ResponseDownload.
  void RequestDownload(std::string url, std::shared_ptr<DownloadExtraData> extra);
  void ResponseDownload(const engine::net::HttpResult& answer, const std::shared_ptr<DownloadExtraData>& extra);
  void BeginDownloadImage() {}
  void EndDownloadImage() {}

  // "<project>-spec-<version>.json".
  static std::string SpecFileName(int32_t version);

 protected:
  void Awake() override;

 private:
  bool EndDownloadSpecData(const engine::net::HttpResult& answer, const DownloadExtraData& extra);

  std::map<std::string, Handler, std::less<>> _responseMethod;
  SpecData* _implementedSpecData = nullptr;
};

}  // namespace Zandrel
