#pragma once
// The body of the lobby-answer fuzz target, shared with its replay test: any text, read as the lobby
// call reads its answer, then merged into a fresh device's store. Whatever the input, it ends in an
// error or merged records; a record the server sent readable is taken, never overwritten by defaults.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "data/player/BattleData.h"
#include "data/player/DataType.h"
#include "data/player/MNData.h"
#include "data/player/NewUserData.h"
#include "data/spec/ServerSpecData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/serial/Json.h"
#include "engine/store/StoreSystem.h"
#include "online/AnswerRule.h"
#include "online/LobbyRecords.h"
#include "online/NetworkManager.h"

namespace kelvaris::testing {

class LobbyMergeFuzz {
 public:
  explicit LobbyMergeFuzz(bool quiet = true) : eng_(Settings(quiet)) {
    eng_.System<engine::net::HttpClient>().UseFakeBackend().SetFallback(
        engine::net::FakeReply::Json(R"({"code":200,"msg":"ok","data":null})"));
    engine::SceneObject::Create("NetworkManager")->AddComponent<NetworkManager>()->uid = 77;
    auto* spec = engine::SceneObject::Create("SpecDataManager")->AddComponent<SpecDataManager>();
    std::ifstream in(std::string(KELVARIS_SOURCE_DIR) + "/content/kelvaris-ss-spec-1.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ServerSpecData doc;
    if (!engine::serial::FromJson(text.str(), doc)) std::abort();
    spec->SetServerSpecData(std::move(doc));
  }

  // 1 when the text reached the merge, 0 when it was refused as an answer; aborts on a broken rule.
  int Run(std::string_view text) {
    LobbyInfoResponse answer;
    if (ReadAnswer(AnswerRule::TransportOnly, true, std::string(text), answer) != NetworkState::NORMAL ||
        !answer.data) {
      return 0;
    }
    auto& stores = eng_.System<engine::StoreSystem>();
    stores.secure().DeleteAll();  // a fresh device: nothing of its own to prefer
    stores.plain().DeleteAll();
    MNData::IsDataLoaded = false;
    engine::SceneObject* holder = engine::SceneObject::Create("DontDestroyObject");
    MNData* data = holder->AddComponent<MNData>();
    const DataType mask = data->SetServerData(*answer.data);

    if (answer.data->UserData) {
      const UserServerData& server = *answer.data->UserData;
      if (server.user && data->userData.level != server.user->level) {
        std::abort();  // a readable server user record was not taken
      }
      if (server.battle &&
          (data->battleData.wave != server.battle->_wave || (mask & DataType::Battle) != DataType::ESSENTIAL)) {
        std::abort();  // a readable server battle record was replaced, or uploaded back over itself
      }
    }
    engine::Object::DestroyImmediate(holder);
    eng_.Step(0.02f);  // the save's answer and the store's frame end
    MNData::IsDataLoaded = false;
    return 1;
  }

 private:
  static engine::Settings Settings(bool quiet) {
    if (quiet) engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    engine::Settings s;
    s.Set("store.backend", "memory");
    s.Set("device.language", "English");
    return s;
  }

  engine::Engine eng_;
};

}  // namespace kelvaris::testing
