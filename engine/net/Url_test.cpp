/*
 * Pins down the escaping, the joining of query pairs and the host that the loopback check sees.
 * The loopback cases run ParseUrl and IsLoopbackHost together, since the second is only meaningful
 * on the host the first extracts.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

using namespace engine::net;

TEST(Url, PercentEncodeKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(PercentEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(PercentEncode("a b&c=d+e/f?g#h%"), "a%20b%26c%3Dd%2Be%2Ff%3Fg%23h%25");
  // One character of three UTF-8 bytes: each byte is escaped separately.
  EXPECT_EQ(PercentEncode("\xED\x95\x9C"), "%ED%95%9C");
  // The explicit length keeps the NUL in the string; a plain literal would end there.
  EXPECT_EQ(PercentEncode(std::string("\0\n", 2)), "%00%0A");
}

TEST(Url, AppendQueryJoinsEscapedPairs) {
  const QueryParams ab = {{"a", "1"}, {"b c", "x&y"}};
  struct Case {
    const char* url;
    QueryParams params;
    const char* expected;
  } cases[] = {
      {"https://h/p", ab, "https://h/p?a=1&b%20c=x%26y"},
      {"https://h/p?z=0", ab, "https://h/p?z=0&a=1&b%20c=x%26y"},
      {"https://h/p?", ab, "https://h/p?a=1&b%20c=x%26y"},
      {"https://h/p#top", ab, "https://h/p?a=1&b%20c=x%26y#top"},
      {"https://h/p", {}, "https://h/p"},
      {"https://h/p", {{"empty", ""}}, "https://h/p?empty="},
  };
  for (const auto& c : cases) EXPECT_EQ(AppendQuery(c.url, c.params), c.expected) << c.url;
  EXPECT_EQ(FormEncode(ab), "a=1&b%20c=x%26y");
}

TEST(Url, LoopbackIsJudgedOnTheHostTheRequestGoesTo) {
  struct Case {
    const char* url;
    bool parses;
    bool loopback;
  } cases[] = {
      {"http://localhost:8080/x", true, true},
      {"http://LocalHost/", true, true},
      {"http://127.0.0.1/", true, true},
      {"http://127.201.3.4:9/", true, true},
      {"http://[::1]:9/", true, true},
      {"http://128.0.0.1/", true, false},
      {"http://[::2]/", true, false},
      {"http://localhost.example.com/", true, false},
      {"http://127.0.0.1.example.com/", true, false},
      {"http://127.0.0.1@example.com/", true, false},
      {"http://example.com/?h=127.0.0.1", true, false},
      {"no url at all", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    auto parts = ParseUrl(c.url);
    ASSERT_EQ(parts.has_value(), c.parses) << c.url;
    if (parts) {
      EXPECT_EQ(IsLoopbackHost(parts->host), c.loopback) << c.url << " host " << parts->host;
    }
  }
  auto https = ParseUrl("HTTPS://Example.com/a");
  // Must be fatal, because the lines below dereference the result.
  ASSERT_TRUE(https);
  EXPECT_EQ(https->scheme, "https");
  EXPECT_EQ(https->port, 443);
  EXPECT_EQ(ParseUrl("http://[::1]:8081/")->host, "::1");
  EXPECT_EQ(ParseUrl("http://[::1]:8081/")->port, 8081);
}
