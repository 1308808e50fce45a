// The save upload's duplicate check: against the body handed to the transport last, never answering
// success for a body the server did not take.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/player/NewUserData.h"
#include "engine/net/FakeHttpBackend.h"
#include "online/InfoBase.h"
#include "online/NetworkManager.h"
#include "testing/GameTest.h"

using engine::net::FakeReply;

namespace {

class SaveDuplicateTest : public kelvaris::testing::GameTest {
 protected:
  SaveDuplicateTest() : GameTest({.player = Player::SignedIn}) {}
  std::vector<std::shared_ptr<InfoBase>> Parts(const char* nick) const {
    NewUserData user;
    user.nickName = nick;
    return {nm->GetUserRequest(user)};
  }
  // Starts a save; its answers land in the returned list.
  std::shared_ptr<std::vector<std::pair<NetworkState, int32_t>>> Save(const char* nick) {
    auto answers = std::make_shared<std::vector<std::pair<NetworkState, int32_t>>>();
    nm->SaveDataAll(Parts(nick), [answers](NetworkState s, int32_t code) { answers->emplace_back(s, code); });
    return answers;
  }
  size_t Sent() const { return fake.RequestCount(saveUrl); }

  const std::string saveUrl = fixture.ApiUrl("users/data/save");
  engine::net::FakeHttpBackend& fake = fixture.fake();
};

using Answers = std::vector<std::pair<NetworkState, int32_t>>;
const std::pair<NetworkState, int32_t> kAccepted{NetworkState::NORMAL, 200};
const std::pair<NetworkState, int32_t> kDuplicated{NetworkState::DUPLICATED, 0};

TEST_F(SaveDuplicateTest, ComparesWithTheBodyHandedOverLast) {
  fake.SetFallback(FakeReply::Json(R"({"code":200})"));
  auto x = Save("X");
  Frames(2);
  EXPECT_EQ(*x, Answers{kAccepted});
  EXPECT_EQ(*Save("X"), Answers{kDuplicated});  // the server has it: not sent
  EXPECT_EQ(Sent(), 1u);

  // X accepted, Y sent (still on its way): X again must go, or Y would stay the server's.
  fake.Queue(saveUrl, FakeReply::Json(R"({"code":200})").After(3));
  auto y = Save("Y");
  auto again = Save("X");
  Frames(6);
  EXPECT_EQ(Sent(), 3u);
  EXPECT_EQ(*y, Answers{kAccepted});
  EXPECT_EQ(*again, Answers{kAccepted});
}

TEST_F(SaveDuplicateTest, AnIdenticalSaveOnItsWayAnswersWithItsOutcome) {
  // Accepted: the second hears DUPLICATED once the first is answered, and nothing more is sent.
  fake.Queue(saveUrl, FakeReply::Json(R"({"code":200})").After(3));
  auto first = Save("Z");
  auto second = Save("Z");
  EXPECT_TRUE(second->empty());
  Frames(6);
  EXPECT_EQ(Sent(), 1u);
  EXPECT_EQ(*first, Answers{kAccepted});
  EXPECT_EQ(*second, Answers{kDuplicated});

  // Failed or refused: both hear the failure, and the same text goes out again.
  const std::pair<NetworkState, int32_t> failures[] = {{NetworkState::ERROR, 503}, {NetworkState::NORMAL, 70000}};
  fake.Queue(saveUrl, FakeReply::Status(503).After(3));
  fake.Queue(saveUrl, FakeReply::Json(R"({"code":70000})").After(3));
  fake.SetFallback(FakeReply::Json(R"({"code":200})"));
  for (const auto& failure : failures) {
    auto a = Save("W");
    auto b = Save("W");
    Frames(6);
    EXPECT_EQ(*a, Answers{failure});
    EXPECT_EQ(*b, Answers{failure});
  }
  EXPECT_EQ(Sent(), 3u);
  auto retry = Save("W");
  Frames(2);
  EXPECT_EQ(*retry, Answers{kAccepted});
  EXPECT_EQ(Sent(), 4u);
}

}  // namespace
