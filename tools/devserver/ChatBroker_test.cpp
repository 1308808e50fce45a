// The chat broker: an owner-only config without the password in clear, no TCP port, the default user
// off, the chat user held to the chat streams, the history kept across a restart, and no process left.
#include "tools/devserver/ChatBroker.h"

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/crypto/Sha256.h"
#include "testing/engine/TempDir.h"

namespace {

using kelvaris::devserver::ChatBroker;

// Used both to start the broker and to search the config, the command line and the errors for it.
constexpr const char* kPassword = "broker-test-secret";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The url stays empty, which selects the unix socket in dir.
ChatBroker::Options InDir(const std::string& dir) {
  ChatBroker::Options o;
  o.dir = dir;
  o.password = kPassword;
  return o;
}

TEST(ChatBroker, StartsOwnerOnlyOnItsSocketAndHoldsTheChatUserToTheChatStreams) {
  kelvaris::testing::TempDir dir("kchat");
  ChatBroker broker(InDir(dir.path()));
  ASSERT_TRUE(broker.Start()) << broker.error();
  const int pid = broker.pid();
  EXPECT_EQ(broker.url(), "unix:" + dir.file("chat.sock"));

  struct stat st {};
  ASSERT_EQ(::stat(broker.configPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string config = ReadAll(broker.configPath());
  EXPECT_EQ(config.find(kPassword), std::string::npos) << "never in clear";
  EXPECT_NE(config.find("#" + engine::crypto::Sha256Hex(kPassword)), std::string::npos);
  EXPECT_NE(config.find("port 0\n"), std::string::npos);
  EXPECT_NE(config.find("user default off\n"), std::string::npos);
  // The arguments in cmdline are separated by zero bytes; the string keeps them, so find looks
  // through all arguments.
  EXPECT_EQ(ReadAll("/proc/" + std::to_string(pid) + "/cmdline").find(kPassword), std::string::npos);

  // Needs a machine where nothing else listens on this port.
  EXPECT_EQ(ChatBroker::Session("redis://127.0.0.1:6379", {{"PING"}})[0].rfind("NO CONNECTION", 0), 0u)
      << "no TCP port";
  EXPECT_EQ(ChatBroker::Session(broker.url(), {{"AUTH", "default", ""}})[0].rfind("ERR:", 0), 0u);
  EXPECT_EQ(ChatBroker::Session(broker.url(), {{"XADD", "chat:x", "*", "a", "b"}})[0].rfind("ERR:", 0), 0u)
      << "nothing before the sign-in";

  // All on one connection, since a sign-in lasts only as long as its connection. The refused AUTH
  // leaves it open for the right one. Of the three later refusals, "other" is a key outside
  // chat:*, SET is not granted even on a chat key, and neither is CONFIG.
  const auto replies = ChatBroker::Session(broker.url(), {{"AUTH", broker.user(), "wrong"},
                                                          {"AUTH", broker.user(), kPassword},
                                                          {"XADD", "chat:EN_CH.1", "*", "sender", "1", "text", "a"},
                                                          {"XADD", "other", "*", "a", "b"},
                                                          {"SET", "chat:k", "v"},
                                                          {"CONFIG", "GET", "dir"},
                                                          {"XREVRANGE", "chat:EN_CH.1", "+", "-", "COUNT", "5"}});
  // Asserted before indexing, because Session stops early when the connection is lost.
  ASSERT_EQ(replies.size(), 7u);
  EXPECT_EQ(replies[0].rfind("ERR:", 0), 0u) << "a wrong password";
  EXPECT_EQ(replies[1], "OK");
  // XADD answers with the id the broker made up, so only the absence of an error can be checked.
  EXPECT_EQ(replies[2].rfind("ERR:", 0), std::string::npos) << replies[2];
  for (int i : {3, 4, 5}) EXPECT_EQ(replies[i].rfind("ERR:", 0), 0u) << i << ": " << replies[i];
  // One entry, because only one of the two XADD commands was let through.
  EXPECT_EQ(replies[6], "ARRAY 1");

  // The history survives a restart on the same folder.
  broker.Stop();
  EXPECT_FALSE(broker.running());
  // Signal 0 only asks whether the pid exists. A zombie would still count as existing, so this
  // also shows that Stop reaped the child.
  EXPECT_NE(::kill(pid, 0), 0) << "the process is gone";
  ASSERT_TRUE(broker.Start()) << broker.error();
  // Index 1 skips the reply to AUTH.
  EXPECT_EQ(ChatBroker::Session(broker.url(), {{"AUTH", broker.user(), kPassword},
                                               {"XREVRANGE", "chat:EN_CH.1", "+", "-"}})[1],
            "ARRAY 1");
}

TEST(ChatBroker, RefusesWhatItCannotRunSafely) {
  kelvaris::testing::TempDir dir("kchat");
  struct Case {
    const char* what;
    ChatBroker::Options options;
  };
  // Each case spoils one option and keeps the others valid, so the refusal can only come from that
  // one. All four end before the fork, which is why running() stays false.
  ChatBroker::Options noPassword = InDir(dir.path());
  noPassword.password.clear();
  ChatBroker::Options farHost = InDir(dir.path());
  farHost.url = "redis://10.1.2.3:6400";
  ChatBroker::Options badUser = InDir(dir.path());
  badUser.user = "chat on >x";
  ChatBroker::Options noProgram = InDir(dir.path());
  noProgram.program = "no-such-redis-server";
  const Case cases[] = {{"no password", noPassword},
                        {"another host", farHost},
                        {"a user name with spaces", badUser},
                        {"no program", noProgram}};
  for (const Case& c : cases) {
    ChatBroker broker(c.options);
    EXPECT_FALSE(broker.Start()) << c.what;
    EXPECT_FALSE(broker.running()) << c.what;
    EXPECT_EQ(broker.error().find(kPassword), std::string::npos);
    EXPECT_FALSE(broker.error().empty()) << c.what;
  }
}

}  // namespace
