/*
 * Checks the dictionary reader against a stream assembled record by record, the writer by a round
 * trip, and the bucket count by a table. The hand-built stream is parameterised by its second key,
 * so one layout gives both a valid dictionary and one with a repeated key. One map is carried
 * through the successive reads, so each expectation also depends on what the previous read left in
 * it.
 */
#include "engine/serial/nrbf/Dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/serial/testdata/StreamBuilder.h"

using namespace engine::serial;
using engine::serial::samples::StreamBuilder;
using RT = nrbf::RecordType;
using BT = nrbf::BinaryType;
using PT = nrbf::PrimitiveType;

namespace {

constexpr std::string_view kArgs =
    "[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],"
    "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
const std::string kDictionary = std::string(nrbf::kDictionaryClassPrefix) + std::string(kArgs);
const std::string kPair = std::string(nrbf::kPairClassPrefix) + std::string(kArgs);

// Dictionary<string, int> as the runtime writes it: the pairs inline in their array, under negative ids.
StreamBuilder RuntimeStream(std::string_view secondKey) {
  StreamBuilder b;
  b.Header(1);
  b.Rec(RT::SystemClassWithMembersAndTypes).I32(1).Str(kDictionary);
  b.Names({"Version", "Comparer", "HashSize", "KeyValuePairs"});
  b.Bin(BT::Primitive).Bin(BT::SystemClass).Bin(BT::Primitive).Bin(BT::SystemClass);
  b.Prim(PT::Int32).Str("System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib]]");
  b.Prim(PT::Int32).Str(kPair + "[]");
  // Values follow in member order: Version 2, Comparer as object 2, HashSize 3, pairs as object 3.
  // Both references point forward to records written below.
  b.I32(2).Ref(2).I32(3).Ref(3);
  b.Rec(RT::SystemClassWithMembersAndTypes).I32(2).Str("System.Collections.Generic.GenericEqualityComparer`1").I32(0);
  b.Rec(RT::BinaryArray).I32(3).U8(0).I32(1).I32(2).Bin(BT::SystemClass).Str(kPair);
  b.Rec(RT::SystemClassWithMembersAndTypes).I32(-4).Str(kPair).Names({"key", "value"});
  b.Bin(BT::String).Bin(BT::Primitive).Prim(PT::Int32);
  b.String(5, "a").I32(1);
  // Reuses the class layout declared under -4, so only the new id and the two values follow.
  b.Rec(RT::ClassWithId).I32(-6).I32(-4).String(7, secondKey).I32(2);
  b.End();
  return b;
}

TEST(NrbfDictionaryTest, ReadsTheRuntimesFormAndRefusesRepeatedKeys) {
  // The old entry must vanish, since a read replaces the map instead of merging into it.
  std::map<std::string, int32_t> m{{"left", 0}};
  Status s = nrbf::ReadDictionary(RuntimeStream("b").bytes, m);
  ASSERT_TRUE(s) << s.message();
  EXPECT_EQ(m, (std::map<std::string, int32_t>{{"a", 1}, {"b", 2}}));

  s = nrbf::ReadDictionary(RuntimeStream("a").bytes, m);
  EXPECT_FALSE(s);
  EXPECT_NE(s.message().find("repeated dictionary key"), std::string::npos) << s.message();
  EXPECT_EQ(m.size(), 2u) << "a failed read leaves the map alone";

  // Our own form reads back, and names the runtime's class.
  const std::map<std::string, int32_t> ours{{"x", 3}, {"y", -4}};
  const std::vector<uint8_t> bytes = nrbf::WriteDictionary(ours);
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), kDictionary.begin(), kDictionary.end()), bytes.end());
  s = nrbf::ReadDictionary(bytes, m);
  ASSERT_TRUE(s) << s.message();
  EXPECT_EQ(m, ours);
}

TEST(NrbfDictionaryTest, HashSizeFollowsTheRuntimesGrowth) {
  // Counts sit on either side of a growth step: 3 entries still fit 3 buckets, while the fourth
  // asks for a prime from 6 up and gets 7. For 100 the sizes run 3, 7, 17, 37, 89, 197.
  const std::pair<std::size_t, int32_t> cases[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {18, 37}, {100, 197}};
  for (auto [count, size] : cases) EXPECT_EQ(nrbf::detail::DictionaryHashSize(count), size) << count;
}

}  // namespace
