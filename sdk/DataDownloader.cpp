/*
 * Provides the spec document from the local store or, failing that, by download. A stored version
 * is delivered at once; otherwise the request carries a key, a callback and a file name, and its
 * answer is routed by that key to a handler before the callback hears the outcome. A valid
 * document is stored and recorded as the latest, which is what LoadLocalSpecData reads later.
 */
#include "sdk/DataDownloader.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/store/StoreSystem.h"
#include "sdk/GameClientInfo.h"
#include "sdk/GameServerInfo.h"
#include "sdk/SpecData.h"

namespace Zandrel {

namespace {

engine::KeyValueStore& PlainStore() { return engine::Engine::Require().System<engine::StoreSystem>().plain(); }

}  // namespace

void DataDownloader::Awake() {
  ComponentSingleton<DataDownloader>::Awake();
  // Handlers are found by the key in the request's extra data, so that key and this one must match
  // exactly.
  _responseMethod["SpecData"] = [this](const engine::net::HttpResult& answer, const DownloadExtraData& extra) {
    return EndDownloadSpecData(answer, extra);
  };
  _responseMethod["Image"] = [this](const engine::net::HttpResult&, const DownloadExtraData&) {
    EndDownloadImage();
    return true;
  };
}

std::string DataDownloader::SpecFileName(int32_t version) {
  // The name serves both as the store key and as the end of the download URL. Project "abc" with
  // version 12 gives "abc-spec-12.json".
  return GameServerInfo::Instance().GetProjectID() + "-spec-" + std::to_string(version) + ".json";
}

void DataDownloader::BeginDownloadSpecData(SpecData& target, Callback callback) {
  const int32_t version = GameClientInfo::Instance().SpecVersion;
  const std::string fileName = SpecFileName(version);
  engine::KeyValueStore& store = PlainStore();
  if (store.HasKey(fileName)) {
    // The callback runs before this method returns when the version is already stored, so callers
    // must be ready for it at once.
    target.SetData(version, store.GetString(fileName));
    if (callback) callback(true);
    return;
  }
  // The target is remembered because the answer arrives later, in EndDownloadSpecData.
  _implementedSpecData = &target;
  store.DeleteKey(SpecFileName(version - 1));
  auto extra = std::make_shared<DownloadExtraData>(DownloadExtraData{"SpecData", std::move(callback), fileName});
  // Address and file name are joined as they are, so the address must bring its own trailing
  // separator.
  RequestDownload(GameServerInfo::Instance().GetCDNAddress() + fileName, std::move(extra));
}

void DataDownloader::LoadLocalSpecData(SpecData& target) {
  engine::KeyValueStore& store = PlainStore();
  // Two lookups: the first yields the file name of the last stored document, the second the
  // document itself. With no name recorded, the target receives an empty string.
  const std::string name = store.GetString(kLastSpecDataName);
  target.SetData(kLocalSpecVersion, name.empty() ? std::string() : store.GetString(name));
}

void DataDownloader::RequestDownload(std::string url, std::shared_ptr<DownloadExtraData> extra) {
  // The answer may come after this component is destroyed; the reference is then null and the
  // answer is dropped, callback included.
  engine::Ref<DataDownloader> self(this);
  engine::net::HttpClient::Current().Send(
      engine::net::HttpRequest::Get(std::move(url)),
      [self, extra](const engine::net::HttpResult& answer) {
        if (self) self->ResponseDownload(answer, extra);
      },
      this);
}

void DataDownloader::ResponseDownload(const engine::net::HttpResult& answer,
                                      const std::shared_ptr<DownloadExtraData>& extra) {
  // A failed request never reaches a handler. The log prefers the transport error and falls back
  // to the HTTP status when that text is empty.
  if (!answer.Succeeded()) {
    Debug::LogError("Download error. " + (answer.error.empty() ? "HTTP " + answer.StatusText() : answer.error));
    if (extra && extra->_callback) extra->_callback(false);
    return;
  }
  if (!extra) return;
  // A key without a handler counts as success, so the callback gets true.
  bool ok = true;
  auto handler = _responseMethod.find(extra->_key);
  // The handler runs before the callback, so on success the data is already stored and delivered
  // when the caller is told.
  if (handler != _responseMethod.end()) ok = handler->second(answer, *extra);
  if (extra->_callback) extra->_callback(ok);
}

bool DataDownloader::EndDownloadSpecData(const engine::net::HttpResult& answer, const DownloadExtraData& extra) {
  // An empty or unreadable document would replace the kept copy with nothing usable: refused.
  if (answer.body.empty()) {
    Debug::LogError("Download data is empty. " + extra._fileName);
    return false;
  }
  // This checks syntax only and does not throw; a document such as "{}" passes.
  if (!nlohmann::json::accept(answer.body)) {
    Debug::LogError("Download data is not a JSON document. " + extra._fileName);
    return false;
  }
  engine::KeyValueStore& store = PlainStore();
  // The name and the document are both written before the single Save, so the record of the latest
  // file is saved along with its content.
  store.SetString(kLastSpecDataName, extra._fileName);
  store.SetString(extra._fileName, answer.body);
  store.Save();
  if (_implementedSpecData) {
    _implementedSpecData->SetData(GameClientInfo::Instance().SpecVersion, answer.body);
  }
  return true;
}

}  // namespace Zandrel
