// The clan operations' bodies and answer rules on the scripted transport, and the clan manager's
// load, passive bonuses and online set (the body table and the round trip run on the development
// server: ClanServer_test.cpp).
#include "online/ClanDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "online/ClanRecords.h"
#include "online/ClanSearchType.h"
#include "online/NetworkManager.h"
#include "testing/GameTest.h"
#include "ui_kit/ToastPop.h"

namespace {

using kelvaris::testing::GameFixture;
using json = nlohmann::ordered_json;

class ClanClientTest : public kelvaris::testing::GameTest {
 protected:
  ClanClientTest() : GameTest({.player = Player::SignedIn, .uid = 77, .languageManager = true, .popups = true}) {}

  // Valid only once a request has gone out, so call it after Frames; with no request there is no
  // last element to read.
  json LastBody() { return json::parse(fixture.fake().requests().back().body); }

  // Finds a live component of the given type anywhere in the scene, or null. Objects already
  // marked for destruction are skipped, so a popup on its way out doesn't count as shown. With
  // several matches the last one visited wins.
  template <class T>
  T* Shown() {
    T* found = nullptr;
    eng.ForEachObject(
        [&](engine::SceneObject& o) {
          if (auto* pop = o.GetComponent<T>(); pop && !o.IsDestroyPending()) found = pop;
        },
        false);
    return found;
  }

  ClanDataManager* MakeManager() {
    return engine::SceneObject::Create("ClanDataManager")->AddComponent<ClanDataManager>();
  }
};

// The callbacks are null because only the written bodies matter here. Flags go out as a letter and
// enums by their name, not as JSON booleans or numbers, and the post box takes its country from
// the language in the player's record.
TEST_F(ClanClientTest, BodiesWriteFlagsAndEnumsAsText) {
  nm->CreateClan("Owls", false, ClanJoinType::PERMIT, 30, "p1", Language::KR, "", "", nullptr);
  Frames(2);
  json body = LastBody();
  EXPECT_EQ(body["is_public"], "N");
  EXPECT_EQ(body["join_type"], "PERMIT");
  EXPECT_EQ(body["lang"], "KR");
  EXPECT_TRUE(body["region"].is_null());
  nm->GetClanList(ClanSearchType::clan_name, "Owl", nullptr);
  Frames(2);
  EXPECT_EQ(LastBody()["filter_type"], "clan_name");
  nm->AcceptRequestJoinClan(9, false, nullptr);
  Frames(2);
  EXPECT_EQ(LastBody()["is_accepted"], "N");
  data->userData.lan = "DE";
  nm->GetClanPostBoxList(nullptr);
  Frames(2);
  EXPECT_EQ(LastBody()["country"], "DE");
}

// Each step queues one scripted reply, sends the request and runs two frames so that the callback
// has filled the locals. Those locals are shared between steps, so consecutive steps expect
// different states where they can; a callback that never ran would leave the old value behind.
TEST_F(ClanClientTest, AnswerRules) {
  auto& fake = fixture.fake();
  // B: only code 200 with data.
  std::optional<NetworkState> state;
  std::optional<ClanMemeberDataList> crews;
  // The data is well formed, so it is the code 500 alone that turns this answer into an ERROR.
  fake.Queue(fixture.ApiUrl("clan/crews"),
             engine::net::FakeReply::Json(R"({"code":500,"msg":"","data":{"clanCrews":[]}})"));
  nm->GetClanMemeberList(5, [&](NetworkState s, std::optional<ClanMemeberDataList> d) {
    state = s;
    crews = d;
  });
  Frames(2);
  EXPECT_EQ(state, NetworkState::ERROR);
  EXPECT_FALSE(crews);

  // W: a well-formed answer is NORMAL with the whole record, whatever its code; garbage is an ERROR.
  std::optional<ClanAttandanceResponse> whole;
  fake.Queue(fixture.ApiUrl("clan/attendance"),
             engine::net::FakeReply::Json(R"({"code":500,"msg":"full","data":null})"));
  nm->ClanAttandance(20, [&](NetworkState s, std::optional<ClanAttandanceResponse> r) {
    state = s;
    whole = r;
  });
  Frames(2);
  EXPECT_EQ(state, NetworkState::NORMAL);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->code, 500);
  // The leading byte is not valid UTF-8 and the rest is not JSON; the parser must report this as
  // an ERROR and hand over no record.
  fake.Queue(fixture.ApiUrl("clan/attendance"), engine::net::FakeReply::Json("\xff{not json"));
  nm->ClanAttandance(20, [&](NetworkState s, std::optional<ClanAttandanceResponse> r) {
    state = s;
    whole = r;
  });
  Frames(2);
  EXPECT_EQ(state, NetworkState::ERROR);
  EXPECT_FALSE(whole);

  // C: the answer's code; 0 on failure.
  int32_t code = -1;
  // A refusal by the server is still an answer: the state is NORMAL and the caller reads 404 from
  // the code.
  fake.Queue(fixture.ApiUrl("clan/leave"), engine::net::FakeReply::Json(R"({"code":404,"msg":"","data":null})"));
  nm->LeaveClan([&](NetworkState s, int32_t c) {
    state = s;
    code = c;
  });
  Frames(2);
  EXPECT_EQ(state, NetworkState::NORMAL);
  EXPECT_EQ(code, 404);
  // Here the HTTP status itself fails, so there is no answer to take a code from, and 0 replaces
  // the 404 left from the step before.
  fake.Queue(fixture.ApiUrl("clan/leave"), engine::net::FakeReply::Json("", 503));
  nm->LeaveClan([&](NetworkState s, int32_t c) {
    state = s;
    code = c;
  });
  Frames(2);
  EXPECT_EQ(state, NetworkState::ERROR);
  EXPECT_EQ(code, 0);

  // Join: code and data; a refusal carries no data, an acceptance without one is an ERROR.
  struct JoinCase {
    const char* answer;
    NetworkState state;
    int32_t code;
    std::optional<int32_t> requestId;
  } joins[] = {
      {R"({"code":200,"msg":"","data":{"request_id":12}})", NetworkState::NORMAL, 200, 12},
      {R"({"code":409,"msg":"","data":null})", NetworkState::NORMAL, 409, std::nullopt},
      {R"({"code":200,"msg":"","data":null})", NetworkState::ERROR, 0, std::nullopt},
      {"garbage", NetworkState::ERROR, 0, std::nullopt},
  };
  // The result is declared inside the loop, so no request id can carry over from the case before.
  // Code 409 without data is a valid refusal, but code 200 without data promises a request that
  // isn't there and becomes an ERROR with code 0.
  for (const JoinCase& j : joins) {
    fake.Queue(fixture.ApiUrl("clan/request/join"), engine::net::FakeReply::Json(j.answer));
    std::optional<::ClanJoinResult> result;
    nm->RequestJoinClan(5, [&](NetworkState s, int32_t c, std::optional<::ClanJoinResult> r) {
      state = s;
      code = c;
      result = r;
    });
    Frames(2);
    EXPECT_EQ(state, j.state) << j.answer;
    EXPECT_EQ(code, j.code) << j.answer;
    // Reduces the record to its id, so that a missing record compares equal to a case that expects
    // none.
    EXPECT_EQ(result ? std::optional<int32_t>(result->request_id) : std::nullopt, j.requestId) << j.answer;
  }
}

// Three loads run on one manager: a refusal, an answer with a clan and an answer without one. Each
// starts from what the one before left, so their order matters.
TEST_F(ClanClientTest, LoadClanInfoFailsWithAToastAndClearsThePendingJoinWhenAClanArrives) {
  ClanDataManager* manager = MakeManager();
  auto& fake = fixture.fake();
  std::optional<bool> loaded;
  fake.Queue(fixture.ApiUrl("clan/myinfo"), engine::net::FakeReply::Json(R"({"code":404,"msg":"","data":null})"));
  manager->LoadClanInfo([&](bool ok) { loaded = ok; });
  Frames(2);
  EXPECT_EQ(loaded, false);
  EXPECT_NE(Shown<ToastPop>(), nullptr);
  EXPECT_FALSE(manager->HasClan());

  // A pending join request, as it stands while the player waits to be accepted. All three fields
  // must be wiped once the clan arrives.
  data->userData.reqJoinClanId = 5;
  data->userData.reqJoinOrderId = 12;
  data->userData.reqClanName = "Owls";
  manager->defaultAttendanceExp = 0;
  fake.Queue(
      fixture.ApiUrl("clan/myinfo"),
      engine::net::FakeReply::Json(R"({"code":200,"msg":"ok","data":{"clanInfo":{"clan_id":5,"clan_level":7,)"
                                   R"("join_type":"PERMIT","lang":"KR"},"clanMemberInfo":{"uid":77,"tier":10}}})"));
  // Forgets the first outcome, so the true below can only come from the second callback.
  loaded.reset();
  manager->LoadClanInfo([&](bool ok) { loaded = ok; });
  Frames(2);
  EXPECT_EQ(loaded, true);
  ASSERT_TRUE(manager->HasClan());
  EXPECT_EQ(manager->ClanData()->clan_level, 7);
  EXPECT_EQ(manager->ClanUserData()->tier, 10);
  EXPECT_EQ(data->userData.reqJoinClanId, 0);
  EXPECT_EQ(data->userData.reqJoinOrderId, 0);
  EXPECT_EQ(data->userData.reqClanName, "");
  // The clan's level plays no part in the bonuses.
  for (ClanPassiveType type :
       {ClanPassiveType::None, ClanPassiveType::ClanMemberMaxInc, ClanPassiveType::ClanAttandanceRewardInc,
        ClanPassiveType::TrophyRewardInc, ClanPassiveType::CrownRewardInc, ClanPassiveType::ClanBattleRewardInc}) {
    EXPECT_EQ(manager->GetPassiveValue(type), 0.0f) << static_cast<int>(type);
  }
  manager->defaultAttendanceExp = 15;
  // Hands the manager its own clan back just to make it rebuild the bonuses with the new value 15.
  // The setter takes its argument by value, so the copy is complete before the old clan is
  // overwritten.
  manager->ClanData(manager->ClanData());
  EXPECT_EQ(manager->GetPassiveValue(ClanPassiveType::ClanAttandanceRewardInc), 15.0f);

  // Without a clan: both cleared, and the online set with them.
  manager->AddOnlineMember(1002);
  fake.Queue(fixture.ApiUrl("clan/myinfo"),
             engine::net::FakeReply::Json(R"({"code":200,"msg":"ok","data":{"clanInfo":null,"clanMemberInfo":null}})"));
  // A null callback is allowed; the load then only updates the manager.
  manager->LoadClanInfo(nullptr);
  Frames(2);
  EXPECT_FALSE(manager->HasClan());
  EXPECT_FALSE(manager->ClanUserData());
  EXPECT_EQ(manager->GetOnlineMemeberCount(), 0);
}

// With the time scale at 0 the game's own clock stands still, so the set can only empty if the
// ticker uses unscaled time. Adding 1002 twice counts once, and removing 1003 a second time does
// nothing.
TEST_F(ClanClientTest, OnlineSetEmptiesEveryTenSecondsOfRealTime) {
  ClanDataManager* manager = MakeManager();
  engine::Time::SetTimeScale(0.0f);
  manager->AddOnlineMember(1002);
  manager->AddOnlineMember(1002);
  manager->AddOnlineMember(1003);
  EXPECT_EQ(manager->GetOnlineMemeberCount(), 2);
  EXPECT_TRUE(manager->IsOnlineMemeber(1003));
  manager->RemoveOnlineMember(1003);
  manager->RemoveOnlineMember(1003);
  Frames(190, 0.05f);  // 9.5 s
  EXPECT_EQ(manager->GetOnlineMemeberCount(), 1);
  // 190 + 12 frames of 0.05 s make 10.1 s. The margin is needed because 0.05 has no exact binary
  // form and the sum may miss 10 by a little.
  Frames(12, 0.05f);  // past 10 s
  EXPECT_EQ(manager->GetOnlineMemeberCount(), 0);
  // The time scale is global, so it is put back before anything else runs.
  engine::Time::SetTimeScale(1.0f);

  auto* label = engine::SceneObject::CreateUI("Label")->AddComponent<engine::ui::Text>();
  // Turns the colour's fractions back into bytes. Adding 0.5 before the cast rounds to the
  // nearest, so 0x8E, stored as 142/255, comes back as 142 even if the product falls just short of
  // it.
  const auto hex = [&](int tier) {
    ClanDataManager::SetTierColor(*label, tier);
    const engine::Color c = label->color();
    return std::vector<int>{static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                            static_cast<int>(c.b * 255 + 0.5f), static_cast<int>(c.a * 255 + 0.5f)};
  };
  EXPECT_EQ(hex(9), (std::vector<int>{0x00, 0x8E, 0x1F, 0xFF}));
  EXPECT_EQ(hex(10), (std::vector<int>{0x12, 0x75, 0xC0, 0xFF}));
  // Tier 3 stands for the tiers other than 9 and 10, which share one grey.
  EXPECT_EQ(hex(3), (std::vector<int>{0x53, 0x56, 0x5C, 0xFF}));
}

}  // namespace
