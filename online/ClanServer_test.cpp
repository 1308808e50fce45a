// The clan operations against the development server: what each one sends, read from the server's
// request log, and a clan's life from founding to leaving through the client and the clan manager.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "framework/Language.h"
#include "online/ClanDataManager.h"
#include "online/ClanRecords.h"
#include "online/ClanSearchType.h"
#include "online/NetworkManager.h"
#include "testing/GameTest.h"
#include "tools/devserver/DevServer.h"

namespace {

using kelvaris::devserver::DevServer;
using json = nlohmann::ordered_json;

// Gives each test a signed-in player and its own way of waiting: client calls answer through
// callbacks, so a test starts a call and then pumps until the result is there.
class ClanServerClientTest : public kelvaris::testing::GameTest {
 protected:
  ClanServerClientTest()
      : GameTest({.backend = Backend::DevServer, .player = Player::SignedIn, .languageManager = true, .popups = true}) {}

  // Can be bound here because the GameTest base, which supplies the fixture, is constructed before
  // this member.
  DevServer& server = fixture.server();

  // The clan requests the server has logged, oldest first.
  std::vector<DevServer::LoggedRequest> ClanRequests() {
    std::vector<DevServer::LoggedRequest> out;
    for (auto& r : server.requests()) {
      // Searching backwards from position 0 can match just at the start, so this is a prefix test.
      // It drops other traffic, such as sign-ins, from the counts.
      if (r.path.rfind(std::string(DevServer::kBasePath) + "clan/", 0) == 0) out.push_back(std::move(r));
    }
    return out;
  }

  // Runs one client call and pumps until its callback has run.
  void Await(const std::function<void(std::function<void()> done)>& call) {
    // done writes to this local, so the callback has to run it before Await returns. Every path
    // through a callback must end in done(), or the wait is not met.
    bool finished = false;
    call([&] { finished = true; });
    Pump([&] { return finished; });
  }

  // Switches the client to another guest account (a sign-in again gives a fresh token).
  int32_t SignInAs(const std::string& authId) {
    // The client object stays the same while its uid and token change, so a test that still needs
    // the former uid must save it first.
    EXPECT_TRUE(fixture.SignIn(authId)) << authId;
    return nm->uid;
  }
};

// One row of the table: the path expected, the call that should produce it and the fields that
// should follow the envelope. The order of fields matters, as the keys are compared as a sequence.
struct BodyCase {
  const char* path;
  std::function<void(NetworkManager&)> call;
  // Field name → JSON type of the value; the envelope's fields are checked for every case.
  std::vector<std::pair<const char*, json::value_t>> fields;
};

// Checks the shape of each request, not its success. Ids such as 5, 9 or 1002 need not exist on
// the server, since a refusal passes as long as its status is not 400.
TEST_F(ClanServerClientTest, EveryOperationPostsItsBodyWithTheTokenAndTheEnvelope) {
  using T = json::value_t;
  const T I = T::number_integer, S = T::string, N = T::null;
  const std::vector<BodyCase> cases = {
      {"clan/myinfo", [](NetworkManager& n) { n.GetClanLobbyInfo(nullptr); }, {}},
      {"clan/create",
       [](NetworkManager& n) {
         n.CreateClan("Owls", false, ClanJoinType::PERMIT, 30, "p1", Language::KR, "d", "n", nullptr);
       },
       {{"clan_name", S},
        {"is_public", S},
        {"join_type", S},
        {"join_trophy", I},
        {"preset", S},
        {"lang", S},
        {"region", N},
        {"description", S},
        {"notice", S}}},
      {"clan/list",
       [](NetworkManager& n) { n.GetClanList(ClanSearchType::clan_name, "Owl", nullptr); },
       {{"filter_type", S}, {"filter_value", S}}},
      {"clan/request/join", [](NetworkManager& n) { n.RequestJoinClan(5, nullptr); }, {{"clan_id", I}}},
      {"clan/permit/join", [](NetworkManager& n) { n.JoinClan(5, nullptr); }, {{"clan_id", I}}},
      {"clan/request/cancel", [](NetworkManager& n) { n.CancelJoinClan(9, nullptr); }, {{"request_id", I}}},
      {"clan/request/list", [](NetworkManager& n) { n.GetListOfRequestJoinClan(nullptr); }, {}},
      {"clan/request/accept",
       [](NetworkManager& n) { n.AcceptRequestJoinClan(9, true, nullptr); },
       {{"request_id", I}, {"is_accepted", S}}},
      {"clan/banish", [](NetworkManager& n) { n.BanishClanMember(1002, nullptr); }, {{"crew_uid", I}}},
      {"clan/crews", [](NetworkManager& n) { n.GetClanMemeberList(5, nullptr); }, {{"clan_id", I}}},
      {"clan/leave", [](NetworkManager& n) { n.LeaveClan(nullptr); }, {}},
      {"clan/crews/info", [](NetworkManager& n) { n.GetClanMemberDetailInfo(1002, nullptr); }, {{"crew_uid", I}}},
      {"clan/modify",
       [](NetworkManager& n) { n.SetClanInfo(5, true, ClanJoinType::APPROVAL, 10, "p2", "d", "n", nullptr); },
       {{"clan_id", I},
        {"is_public", S},
        {"join_type", S},
        {"join_trophy", I},
        {"preset", S},
        {"description", S},
        {"notice", S}}},
      {"clan/crews/tier",
       [](NetworkManager& n) { n.ChangeClanMemberTier(1002, 9, nullptr); },
       {{"crew_uid", I}, {"crew_tier", I}}},
      {"clan/attendance", [](NetworkManager& n) { n.ClanAttandance(20, nullptr); }, {{"exp", I}}},
      {"clan/postbox/list", [](NetworkManager& n) { n.GetClanPostBoxList(nullptr); }, {{"country", S}}},
      {"clan/postbox/reward", [](NetworkManager& n) { n.GetClanPostBoxReward(3, nullptr); }, {{"post_id", I}}},
      {"clan/purchases",
       [](NetworkManager& n) { n.SetClanPurchase(4, 50, "GOLD", 0, 100, nullptr); },
       {{"pid", I}, {"exp", I}, {"reward_type", S}, {"reward_id", I}, {"reward_count", I}}},
  };
  // Guards against a row being lost; a new operation needs both a row and a higher count.
  ASSERT_EQ(cases.size(), 18u);
  // The post box request takes its country from this field. Without a text here the value could go
  // out as null, while the case expects a string, and "JP" in particular.
  data->userData.lan = "JP";
  for (const BodyCase& c : cases) {
    // Empties the log so that what it holds afterwards belongs to this case alone.
    server.ClearRequests();
    c.call(*nm);
    Pump([&] {
      const auto logged = ClanRequests();
      // A request can be in the log before it has been answered, with status 0. Waiting for
      // another value makes the later check against 400 look at a real answer.
      return !logged.empty() && logged.back().status != 0;
    });
    const auto logged = ClanRequests();
    // Catches a call that posts twice, and makes sure there is an entry before back() is used.
    ASSERT_EQ(logged.size(), 1u) << c.path;
    const DevServer::LoggedRequest& request = logged.back();
    EXPECT_EQ(request.method, "POST") << c.path;
    EXPECT_EQ(request.path, std::string(DevServer::kBasePath) + c.path);
    // Compared with the client's current token, since a new sign-in replaces it.
    EXPECT_EQ(request.Header("Authorization"), "Bearer " + *nm->token) << c.path;
    EXPECT_EQ(request.Header("Content-Type"), "application/json") << c.path;
    // The server read every body: an answer of 400 would mean a field it could not take.
    EXPECT_NE(request.status, 400) << c.path << ": " << request.answer;
    // json stands for ordered_json here, which keeps the keys in the order they were sent. The
    // plain json type sorts them, and the sequence check below would then fail.
    const json body = json::parse(request.body);
    // The envelope's keys come first, so clan/banish, for example, expects uid, v, p, d, crew_uid.
    std::vector<std::string> expected = {"uid", "v", "p", "d"};
    for (const auto& [name, type] : c.fields) expected.push_back(name);
    std::vector<std::string> keys;
    for (const auto& item : body.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, expected) << c.path;
    EXPECT_EQ(body["uid"], nm->uid) << c.path;
    for (const auto& [name, type] : c.fields) {
      // Integers read back unsigned when positive: both are JSON integers.
      const json::value_t got = body[name].is_number_integer() ? T::number_integer : body[name].type();
      EXPECT_EQ(got, type) << c.path << " " << name;
    }
    // The type check cannot tell one string from another, so the converted values are checked by
    // content: false became "N" and each enum its name.
    if (std::string(c.path) == "clan/create") {
      EXPECT_EQ(body["is_public"], "N");
      EXPECT_EQ(body["join_type"], "PERMIT");
      EXPECT_EQ(body["lang"], "KR");
    } else if (std::string(c.path) == "clan/list") {
      EXPECT_EQ(body["filter_type"], "clan_name");
    } else if (std::string(c.path) == "clan/postbox/list") {
      EXPECT_EQ(body["country"], "JP");
    }
    Frames(1);
  }
}

// Two accounts take turns on one client: the founder creates a clan, the joiner asks, the founder
// accepts and the joiner leaves. Each step uses ids obtained earlier, so the order cannot be
// changed.
TEST_F(ClanServerClientTest, AClanFromFoundingToLeaving) {
  auto* manager = engine::SceneObject::Create("ClanDataManager")->AddComponent<ClanDataManager>();
  // Saved now because nm->uid changes with every SignInAs.
  const int32_t founder = nm->uid;

  // A pending join the player once sent goes when a clan arrives.
  data->userData.reqJoinClanId = 3;
  data->userData.reqJoinOrderId = 8;
  data->userData.reqClanName = "Elsewhere";
  // Optional, so a callback that never ran is not mistaken for NORMAL. Later steps reuse both
  // variables, which then hold the latest result.
  std::optional<NetworkState> state;
  int32_t code = 0;
  Await([&](auto done) {
    nm->CreateClan("Owls", true, ClanJoinType::APPROVAL, 0, "p1", Language::EN, "d", "n",
                   [&, done](NetworkState s, int32_t c) {
                     state = s;
                     code = c;
                     done();
                   });
  });
  EXPECT_EQ(state, NetworkState::NORMAL);
  EXPECT_EQ(code, 200);
  std::optional<bool> loaded;
  Await([&](auto done) {
    // Founding the clan is one call and loading it into the manager another; the checks below read
    // what this load stored.
    manager->LoadClanInfo([&, done](bool ok) {
      loaded = ok;
      done();
    });
  });
  EXPECT_EQ(loaded, true);
  // Must hold before ClanData() is dereferenced below.
  ASSERT_TRUE(manager->HasClan());
  const int32_t clanId = manager->ClanData()->clan_id;
  EXPECT_EQ(manager->ClanData()->clan_name, "Owls");
  EXPECT_EQ(manager->ClanData()->join_type, ClanJoinType::APPROVAL);
  EXPECT_EQ(manager->ClanData()->lang, Language::EN);
  EXPECT_EQ(manager->ClanData()->members, 1);
  EXPECT_EQ(manager->ClanUserData()->uid, founder);
  EXPECT_EQ(manager->ClanUserData()->tier, 10);
  // Loading a clan clears the pending join set above: 3, 8 and "Elsewhere" become 0, 0 and "".
  EXPECT_EQ(data->userData.reqJoinClanId, 0);
  EXPECT_EQ(data->userData.reqJoinOrderId, 0);
  EXPECT_EQ(data->userData.reqClanName, "");

  // A second player finds the clan and asks to join.
  const int32_t joiner = SignInAs("device-2");
  // If both names led to the same account, the rest of the test would prove nothing about a second
  // player.
  ASSERT_NE(joiner, founder);
  std::optional<ClanDataList> found;
  Await([&](auto done) {
    // "owl" finds "Owls", so the server's name search ignores case and accepts part of a name.
    nm->GetClanList(ClanSearchType::clan_name, "owl", [&, done](NetworkState, std::optional<ClanDataList> list) {
      found = std::move(list);
      done();
    });
  });
  ASSERT_TRUE(found);
  ASSERT_EQ(found->clanList.size(), 1u);
  EXPECT_EQ(found->clanList[0].clan_id, clanId);
  // The searcher has no clan yet, even though the search found one.
  EXPECT_FALSE(found->clanInfo);
  std::optional<ClanJoinResult> joined;
  Await([&](auto done) {
    // The clan was founded with APPROVAL, so the joiner asks and gets a request id; membership
    // comes with the founder's acceptance.
    nm->RequestJoinClan(clanId, [&, done](NetworkState s, int32_t c, std::optional<ClanJoinResult> r) {
      state = s;
      code = c;
      joined = r;
      done();
    });
  });
  EXPECT_EQ(state, NetworkState::NORMAL);
  EXPECT_EQ(code, 200);
  ASSERT_TRUE(joined);
  EXPECT_GT(joined->request_id, 0);

  // The founder sees the request and accepts it.
  SignInAs("device-1");
  std::optional<ClanRequestJoinListResponse> requests;
  Await([&](auto done) {
    nm->GetListOfRequestJoinClan([&, done](NetworkState s, std::optional<ClanRequestJoinListResponse> r) {
      state = s;
      requests = std::move(r);
      done();
    });
  });
  EXPECT_EQ(state, NetworkState::NORMAL);
  ASSERT_TRUE(requests && requests->data);
  ASSERT_EQ(requests->data->requestList.size(), 1u);
  // The id the joiner received is the one the founder sees, which links the two sides and is
  // passed on to the acceptance.
  EXPECT_EQ(requests->data->requestList[0].request_id, joined->request_id);
  EXPECT_EQ(requests->data->requestList[0].sender_uid, joiner);
  Await([&](auto done) {
    nm->AcceptRequestJoinClan(joined->request_id, true, [&, done](NetworkState s, int32_t c) {
      state = s;
      code = c;
      done();
    });
  });
  EXPECT_EQ(code, 200);

  // Fetches the crew afresh on each call, so it can be compared before and after the joiner
  // leaves.
  auto crewUids = [&] {
    std::vector<int32_t> uids;
    Await([&](auto done) {
      nm->GetClanMemeberList(clanId, [&, done](NetworkState s, std::optional<ClanMemeberDataList> list) {
        // An ASSERT would return from the callback before done() and leave Await without its
        // signal, so this is an EXPECT.
        EXPECT_EQ(s, NetworkState::NORMAL);
        if (list) {
          for (const ClanMemberData& m : list->clanCrews) uids.push_back(m.uid);
        }
        done();
      });
    });
    return uids;
  };
  // Compares the order too: the founder comes before the later member.
  EXPECT_EQ(crewUids(), (std::vector<int32_t>{founder, joiner}));

  // The joiner leaves again.
  SignInAs("device-2");
  Await([&](auto done) {
    nm->LeaveClan([&, done](NetworkState s, int32_t c) {
      state = s;
      code = c;
      done();
    });
  });
  EXPECT_EQ(state, NetworkState::NORMAL);
  EXPECT_EQ(code, 200);
  // Still signed in as the joiner, who is no longer a member; the list is asked for by clan id.
  EXPECT_EQ(crewUids(), (std::vector<int32_t>{founder}));
  // Cleared so that the true from the first load cannot pass for the result of the second.
  loaded.reset();
  Await([&](auto done) {
    manager->LoadClanInfo([&, done](bool ok) {
      loaded = ok;
      done();
    });
  });
  // Having no clan is a successful load, not a failure. The manager still held the founder's clan
  // from the first load, so this also shows that a load without a clan removes the old one.
  EXPECT_EQ(loaded, true);
  EXPECT_FALSE(manager->HasClan());
}

}  // namespace
