// The development server under a careless or hostile client: saves arriving late, large bodies filling
// the request log, numbers out of range, and connections that trickle their requests.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/DevServer.h"

using kelvaris::devserver::DevServer;
using kelvaris::devserver::Json;

namespace {

// Each test builds its own server on an ephemeral port with records in memory, drives it over
// loopback HTTP through Client, and checks either the answer or what a hook such as SavePart or
// requests() shows. SignIn has to come before a save, because the uid goes into the body and the
// token into the header. Trickle works on a raw socket instead, since it must leave a request
// unfinished.
DevServer::Options Memory() {
  DevServer::Options o;
  o.settings.contentDir = std::string(KELVARIS_SOURCE_DIR) + "/content";
  return o;
}

struct Client {
  // The port is read here once, so the server has to be running before a Client is built.
  explicit Client(const DevServer& server, time_t readTimeout = 5) : http("127.0.0.1", server.port()) {
    http.set_connection_timeout(2, 0);
    http.set_read_timeout(readTimeout, 0);
  }
  // HTTP status and envelope code (-1 without one).
  std::pair<int, int> Post(const std::string& endpoint, const std::string& body, const std::string& token = {}) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto res = http.Post((std::string(DevServer::kBasePath) + endpoint).c_str(), headers, body, "application/json");
    // No answer at all gives {0, -1}, so a refused or timed-out request fails the comparison.
    if (!res) return {0, -1};
    // With exceptions off, a body that is not JSON parses to a discarded value, which is no object
    // and so yields -1.
    Json j = Json::parse(res->body, nullptr, false);
    return {res->status, j.is_object() ? j.value("code", -1) : -1};
  }
  std::pair<int, std::string> SignIn(const std::string& id) {
    auto res = http.Post((std::string(DevServer::kBasePath) + "auth/login").c_str(),
                         Json{{"uid", 0}, {"v", 1}, {"p", "android"}, {"d", "d"}, {"auth_id", id}, {"auth_platform", "guest"}}.dump(),
                         "application/json");
    if (!res) return {0, {}};
    Json data = Json::parse(res->body).at("data");
    return {data.at("uid").get<int>(), data.at("token").get<std::string>()};
  }
  httplib::Client http;
};

// The uid stands both in the envelope and in the one data_list row; data goes in as a JSON value,
// not as a string.
std::string SaveBody(int uid, const std::string& category, const Json& data) {
  return Json{{"uid", uid}, {"v", 1}, {"p", "android"}, {"d", "d"},
              {"data_list", Json::array({Json{{"uid", uid}, {"category", category}, {"data", data}}})}}
      .dump();
}

TEST(DevServerAbuseTest, ALateSaveNeverOverwritesANewerOne) {
  DevServer server(Memory());
  ASSERT_TRUE(server.running());
  Client c(server);
  const auto [uid, token] = c.SignIn("device-late");
  auto battle = [](int wave, std::optional<double> stamp) {
    Json b{{"_wave", wave}, {"forceChanged", false}};
    // Without a stamp the key is absent, not null.
    if (stamp) b["lastSaveTime"] = *stamp;
    return b;
  };
  auto storedWave = [&] { return Json::parse(*server.SavePart(uid, "battle")).at("_wave").get<int>(); };
  // The steps share one stored part, so their order matters. "no stamp" leaves a part without
  // lastSaveTime, which is why the next step's 1.0 wins although 300.0 was stored earlier.
  const struct {
    const char* name;
    int wave;
    std::optional<double> stamp;
    int kept;
  } steps[] = {
      {"first", 10, 200.5, 10},
      {"late", 5, 100.0, 10},       // older stamp: acknowledged, ignored
      {"newer", 20, 300.0, 20},
      {"same stamp again", 21, 300.0, 21},
      {"no stamp", 7, std::nullopt, 7},  // arrival order
      {"stamp over none", 8, 1.0, 8},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(c.Post("users/data/save", SaveBody(uid, "battle", battle(s.wave, s.stamp)), token), std::make_pair(200, 200))
        << s.name;
    EXPECT_EQ(storedWave(), s.kept) << s.name;
  }
  // Purchases carry no stamp: the later list wins.
  for (const char* id : {"a", "b"}) {
    c.Post("users/data/save", SaveBody(uid, "purchases", Json::array({Json{{"id", id}}})), token);
  }
  // Index 0 would still be "a" if the second list were appended to the first.
  EXPECT_EQ(Json::parse(*server.SavePart(uid, "purchases"))[0].at("id"), "b");
}

TEST(DevServerAbuseTest, TheRequestLogIsCappedByBytesOldestFirst) {
  DevServer::Options o = Memory();
  o.settings.maxBodyBytes = 512 * 1024;
  o.maxLogBytes = 2 * 1024 * 1024;
  DevServer server(o);
  ASSERT_TRUE(server.running());
  Client c(server);
  // Twenty bodies of just over 256 KiB come to about 5 MiB against a 2 MiB cap, so at most seven
  // of them fit.
  for (int i = 0; i < 20; ++i) {
    std::string body = "{\"n\":" + std::to_string(i) + ",\"pad\":\"" + std::string(256 * 1024, 'x') + "\"}";
    c.Post("time", body);
  }
  const auto log = server.requests();
  size_t bytes = 0;
  for (const auto& e : log) bytes += e.body.size() + e.answer.size();
  EXPECT_LE(bytes, o.maxLogBytes);
  EXPECT_LT(log.size(), 20u);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().body.find("\"n\":19"), std::string::npos);  // the newest stays
}

TEST(DevServerAbuseTest, NumbersOutOfRangeAreABadBody) {
  DevServer server(Memory());
  ASSERT_TRUE(server.running());
  Client c(server);
  const auto [uid, token] = c.SignIn("device-big");
  EXPECT_EQ(c.Post("time", R"({"x":1e999})"), std::make_pair(400, 400));
  // The field is spliced into the text because dump() writes an infinite number as null; the rest
  // of the body stays well formed.
  EXPECT_EQ(c.Post("users/data/save", SaveBody(uid, "battle", Json::object()).replace(0, 1, R"({"big":-1e400,)"), token),
            std::make_pair(400, 400));
  EXPECT_EQ(c.Post("time", "{}").first, 200);
}

// A client that sends its request a byte at a time, for a bounded while.
void Trickle(int port, const std::atomic<bool>& stop) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    // The header promises 400 bytes and the loop sends at most 40, so the server never gets the
    // whole body.
    const std::string head = "POST /kelvaris_ss/time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 400\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    // Forty steps of 100 ms bound this to about 4 seconds. MSG_NOSIGNAL keeps a send on a closed
    // connection from raising SIGPIPE and ending the process.
    for (int i = 0; i < 40 && !stop; ++i) {
      ::send(fd, "x", 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ::close(fd);
}

TEST(DevServerAbuseTest, TricklingClientsLeaveNormalRequestsAnswered) {
  DevServer server(Memory());
  ASSERT_TRUE(server.running());
  std::atomic<bool> stop{false};
  std::vector<std::thread> slow;
  // std::thread copies its arguments and an atomic cannot be copied, hence cref; stop must outlive
  // the threads.
  for (int i = 0; i < 40; ++i) slow.emplace_back(Trickle, server.port(), std::cref(stop));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // every slow client holds a connection
  Client c(server, 1);  // an answer later than a second is a failure
  // EXPECT rather than ASSERT: an early return would destroy joinable threads, which calls
  // std::terminate.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.Post("time", "{}").first, 200) << i;
  stop = true;
  for (auto& t : slow) t.join();
}

}  // namespace
