/*
 * Checks the binary form from three sides: exact bytes against hand-built streams, round trips
 * through Write and Read, and malformed input that must come back as a failure Status.
 * StreamBuilder spells out expected or foreign streams record by record, while the sample records
 * supply realistic data. Numbers and Holder are local because the hand-built streams name their
 * classes and members literally.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/serial/Json.h"
#include "engine/serial/nrbf/Nrbf.h"
#include "engine/serial/testdata/SampleRecords.h"
#include "engine/serial/testdata/StreamBuilder.h"

using namespace engine::serial;
using namespace engine::serial::samples;
using RT = nrbf::RecordType;
using BT = nrbf::BinaryType;
using PT = nrbf::PrimitiveType;

namespace {

// The smallest record holding a list, so its whole stream can be written out by hand.
struct Numbers {
  std::vector<int32_t> v;
  KELVARIS_SERIAL(Numbers, KELVARIS_FIELD(v))
};

// The target of most malformed streams. Those refer to "Holder" and to members such as "n",
// "point" and "nums" by text, so a rename here has to be made there too.
struct Holder {
  int32_t n = 0;
  Tier tier = Tier::Bronze;
  std::string name;
  std::string again;
  Point point;
  std::vector<Point> points;
  std::vector<int32_t> nums;
  KELVARIS_SERIAL(Holder, KELVARIS_FIELD(n), KELVARIS_FIELD(tier), KELVARIS_FIELD(name), KELVARIS_FIELD(again),
                  KELVARIS_FIELD(point), KELVARIS_FIELD(points), KELVARIS_FIELD(nums))
};

bool Contains(const std::vector<uint8_t>& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// The list's class name with its element type written out in full. It appears twice in the
// expected stream: as the member's declared type and as the class of the list object.
constexpr std::string_view kIntList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

TEST(NrbfTest, ByteLayoutOfARecordAndAList) {
  // Header, library, the class record with member names and types, values, message end.
  StreamBuilder point;
  // Object 1 belongs to library 2. Both members are declared Int32, so 1 and -2 follow as bare
  // four-byte values without record codes.
  point.Header(1).Library(2, "L").IntClass(1, "Point", {"x", "y"}, 2).I32(1).I32(-2).End();
  EXPECT_EQ(nrbf::Write(Point{1, -2}, {.library = "L"}), point.bytes);

  // A list is the system class List`1 with _items sized to its capacity, _size and _version.
  StreamBuilder list;
  list.Header(1).Library(2, "L");
  list.Rec(RT::ClassWithMembersAndTypes).I32(1).Str("Numbers").Names({"v"}).Bin(BT::SystemClass).Str(kIntList).I32(2);
  // The list is written after its owner, so the member holds a forward reference to object 3.
  list.Ref(3);
  list.Rec(RT::SystemClassWithMembersAndTypes).I32(3).Str(kIntList).Names({"_items", "_size", "_version"});
  // Three type codes come first, then the additional info for each in the same order.
  list.Bin(BT::PrimitiveArray).Bin(BT::Primitive).Bin(BT::Primitive).Prim(PT::Int32).Prim(PT::Int32).Prim(PT::Int32);
  list.Ref(4).I32(3).I32(3);
  // The array has length 4 for three numbers; the last 0 is unused capacity, which is why _size
  // has to say 3.
  list.Rec(RT::ArraySinglePrimitive).I32(4).I32(4).Prim(PT::Int32).I32(7).I32(8).I32(9).I32(0);
  list.End();
  EXPECT_EQ(nrbf::Write(Numbers{{7, 8, 9}}, {.library = "L"}), list.bytes);
}

// The pattern 0D 03 is ObjectNullMultiple256 with a run of 3. A list of one item has capacity 4
// and so leaves one such run; the empty lists add none, hence three matches.
TEST(NrbfTest, RecordsOfOneClassShareTheirMetadataAndNullsRunTogether) {
  ItemBag bag = MakeBag(3);  // three lists of one item, two empty lists
  std::vector<uint8_t> bytes = nrbf::Write(bag);
  // The search resumes one byte after each hit. Needles containing zero bytes are passed with an
  // explicit length, since a string_view made from the bare literal would stop at the first zero.
  auto count = [&](std::string_view needle) {
    int n = 0;
    for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), needle.begin(), needle.end())) != bytes.end(); ++it) ++n;
    return n;
  };
  // One class record for Item with its eleven members; the other items name it by id.
  EXPECT_EQ(count(std::string_view("\x04Item\x0b\0\0\0", 9)), 1);
  EXPECT_TRUE(Contains(bytes, "Item[]"));
  EXPECT_TRUE(Contains(bytes, "System.Collections.Generic.List`1[[Item, Kelvaris.Client"));
  // Capacity 4 for one item: the three unused slots are one null run.
  EXPECT_EQ(count(std::string_view("\x0d\x03", 2)), 3);
  ItemBag back;
  ASSERT_TRUE(nrbf::Read(bytes, back));
  EXPECT_EQ(back, bag);
}

// NaN differs from itself, so the records are not compared directly. Writing the result again must
// give identical bytes, and the JSON texts must match once the members that cannot compare equal
// have been evened out.
TEST(NrbfTest, RoundTripsEveryFieldType) {
  Everything e;
  e.flag = true;
  e.u8 = 200;
  e.i16 = -300;
  e.u16 = 60000;
  // The extremes show that sign and full width survive the trip.
  e.i32 = std::numeric_limits<int32_t>::min();
  e.u32 = 4000000000u;
  e.i64 = std::numeric_limits<int64_t>::min();
  e.u64 = std::numeric_limits<uint64_t>::max();
  e.f32 = std::nanf("");
  e.f64 = 63840000000.1234567;
  e.tier = Tier::Gold;
  // No enumerator is looked up for -3; the underlying integer has to pass through.
  e.tierByName = static_cast<Tier>(-3);
  e.color = Green;
  // The same text is set in three places, here, in maybeText and in texts, yet its bytes may occur
  // only once.
  e.text = "repeated";
  e.maybeText = "repeated";
  e.ints = {1, 2, 3, 4, 5};
  e.longs = {-1};
  e.doubles = {0.5, -0.0};
  e.bools = {true, false, true};
  e.texts = {"a", "", "repeated"};
  e.tiers = {Tier::Silver};
  e.point = {3, 4};
  e.maybePoint = Point{5, 6};
  e.sharedPoint = std::make_shared<Point>(Point{7, 8});
  e.points = {{1, 1}, {2, 2}};
  e.jsonText = R"({"a":1})";
  e.extra = Json::parse(R"({"only":"json"})");
  e.binaryOnly = 42;
  e.derived = 5;

  std::vector<uint8_t> bytes = nrbf::Write(e);
  EXPECT_FALSE(Contains(bytes, "extra"));
  // Equal texts are written once; later members refer to the first.
  std::string_view repeated = "repeated";
  auto first = std::search(bytes.begin(), bytes.end(), repeated.begin(), repeated.end());
  ASSERT_NE(first, bytes.end());
  // Starting one past the first match finds a second copy if there is one; reaching the end proves
  // there is none.
  EXPECT_EQ(std::search(first + 1, bytes.end(), repeated.begin(), repeated.end()), bytes.end());
  EXPECT_FALSE(Contains(bytes, "derived"));
  Everything back;
  ASSERT_TRUE(nrbf::Read(bytes, back));
  EXPECT_EQ(nrbf::Write(back), bytes);
  EXPECT_TRUE(std::isnan(back.f32));
  EXPECT_EQ(back.binaryOnly, 42);
  EXPECT_TRUE(back.extra.is_null());
  EXPECT_EQ(back.derived, 0);
  // Both sides get the same number in place of NaN, and the line below restores extra, which the
  // binary stream does not carry.
  back.f32 = e.f32 = 0;
  back.extra = e.extra;
  EXPECT_EQ(ToJson(back), ToJson(e));

  // Null text, null record, null list; empty lists.
  Everything empty;
  Everything emptyBack;
  // Filled beforehand to show that a null in the stream replaces an old value instead of leaving
  // it.
  emptyBack.maybeInts = std::vector<int32_t>{1};
  ASSERT_TRUE(nrbf::Read(nrbf::Write(empty), emptyBack));
  EXPECT_EQ(ToJson(emptyBack), ToJson(empty));
}

TEST(NrbfTest, RoundTripsTheWideRecordAndTheItemCollection) {
  Profile p = MakeProfile();
  Profile pBack;
  ASSERT_TRUE(nrbf::Read(nrbf::Write(p), pBack));
  EXPECT_EQ(pBack, p);

  ItemBag bag = MakeBag(250);
  bag._itemType0[0]._damage = 123;  // derived: not stored
  ItemBag bagBack;
  ASSERT_TRUE(nrbf::Read(nrbf::Write(bag), bagBack));
  EXPECT_EQ(bagBack._itemType0[0]._damage, 0);
  // Put back after the check above, so that the comparison covers all the other fields.
  bagBack._itemType0[0]._damage = 123;
  EXPECT_EQ(bagBack, bag);

  // Roots: a list, a shared record, a null shared record.
  std::vector<Item> items = bag._itemType1;
  std::vector<Item> itemsBack;
  ASSERT_TRUE(nrbf::Read(nrbf::Write(items), itemsBack));
  EXPECT_EQ(itemsBack, items);
  auto shared = std::make_shared<Point>(Point{1, 2});
  std::shared_ptr<Point> sharedBack;
  ASSERT_TRUE(nrbf::Read(nrbf::Write(shared), sharedBack));
  EXPECT_EQ(*sharedBack, *shared);
  // sharedBack still holds the point from the previous read, so this also shows that a null root
  // resets it.
  ASSERT_TRUE(nrbf::Read(nrbf::Write(std::shared_ptr<Point>()), sharedBack));
  EXPECT_FALSE(sharedBack);
  Point plain{9, 9};
  // A plain record has no null state, so the same stream is a failure for it.
  Status s = nrbf::Read(nrbf::Write(std::shared_ptr<Point>()), plain);
  EXPECT_FALSE(s);
  EXPECT_NE(s.message().find("holds null"), std::string::npos);
}

// Comparing shared_ptr values compares addresses, so these checks fail if the reader makes equal
// copies.
TEST(NrbfTest, SharedRecordsKeepTheirIdentity) {
  SkillBook book = MakeSkillBook();
  std::vector<uint8_t> bytes = nrbf::Write(book);
  SkillBook back;
  ASSERT_TRUE(nrbf::Read(bytes, back));
  ASSERT_EQ(back._skillList.size(), 6u);
  ASSERT_EQ(back._eqSlotList.size(), 2u);
  EXPECT_EQ(back._eqSlotList[0], back._skillList[0]);
  EXPECT_EQ(back._eqSlotList[1], back._skillList[3]);
  EXPECT_EQ(back._eqSlotList2[0], back._skillList[3]);
  back._skillList[3]->_lv = 9;  // one object: a change shows through every list
  EXPECT_EQ(back._eqSlotList2[0]->_lv, 9);
  // Written once each: the preset lists only refer to them.
  std::set<std::shared_ptr<Skill>> distinct(back._skillList.begin(), back._skillList.end());
  EXPECT_EQ(distinct.size(), 6u);
  // Duplicated skills would be written out again and lengthen the stream; an equal size shows the
  // sharing survived.
  EXPECT_EQ(nrbf::Write(back).size(), bytes.size());
}

// The stream also uses a library name other than ours, which must not prevent the read.
TEST(NrbfTest, MissingMembersKeepDefaultsAndExtraMembersAreIgnored) {
  StreamBuilder b;
  b.Header(1).Library(2, "Some.Other.Library");
  b.Rec(RT::ClassWithMembersAndTypes).I32(1).Str("Profile").Names({"uid", "bogus", "gold", "_tempDic", "nickName"});
  b.Bin(BT::Primitive).Bin(BT::String).Bin(BT::Primitive).Bin(BT::Object).Bin(BT::String);
  // Only the two primitive members have additional info, so two codes serve five members; the 2
  // after them is the library id.
  b.Prim(PT::Int32).Prim(PT::Int64).I32(2);
  // The values follow member order. The string in "bogus" is ignored as a member but still
  // registers as object 3, so nickName can refer to it. Reference 4 points forward to the record
  // below.
  b.I32(5).String(3, "ignored").I64(1LL << 40).Ref(4).Ref(3);
  b.IntClass(4, "System.Collections.Generic.Dictionary`2", {"count"}, 2).I32(0);
  b.End();
  Profile p;
  ASSERT_TRUE(nrbf::Read(b.bytes, p)) << nrbf::Read(b.bytes, p).message();
  EXPECT_EQ(p.uid, 5);
  EXPECT_EQ(p.gold, 1LL << 40);
  EXPECT_EQ(p.nickName, "ignored");
  // Neither this member nor the next is in the stream, so both show the record's own defaults.
  EXPECT_EQ(p.atkLevel, 1);
  EXPECT_EQ(p.relicsSlotCount, 4);
}

// The expected values mirror OtherFormsStream in the test data, so the two have to change
// together.
TEST(NrbfTest, ReadsTheFormsOtherWritersUse) {
  Everything e;
  Status s = nrbf::Read(OtherFormsStream(), e);
  ASSERT_TRUE(s) << s.message();
  EXPECT_EQ(e.i32, 7);
  EXPECT_EQ(e.tier, Tier::Gold);
  EXPECT_EQ(e.text, "abc");
  EXPECT_EQ(e.maybeText, "abc");
  EXPECT_EQ(e.point, (Point{3, 4}));
  EXPECT_EQ(e.points, (std::vector<Point>{{5, 6}, {3, 4}, {0, 0}, {0, 0}}));
  EXPECT_EQ(e.ints, (std::vector<int32_t>{9, 8}));
}

TEST(NrbfTest, MalformedStreamsAreFailureValues) {
  std::vector<uint8_t> valid = nrbf::Write(MakeProfile());
  StreamBuilder head;
  head.Header(1).Library(2, "L");
  // Each case starts from its own copy of a valid header and library 2, so the failure comes from
  // what build adds. The header cases replace the bytes altogether.
  auto with = [&](auto&& build) {
    StreamBuilder b = head;
    build(b);
    return b.bytes;
  };
  // fragment is part of the expected message. It shows that the intended check refused the stream,
  // not an earlier one.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fragment;
  } cases[] = {
      {"empty", {}, "truncated"},
      {"no header", with([](StreamBuilder& b) { b.bytes = {11}; }), "no stream header"},
      {"version", with([](StreamBuilder& b) { b.bytes = StreamBuilder().Header(1).bytes; b.bytes[9] = 2; }),
       "unsupported format version"},
      {"no end", with([](StreamBuilder&) {}), "truncated"},
      {"unknown record", with([](StreamBuilder& b) { b.U8(99); }), "unexpected record type 99"},
      {"method call", with([](StreamBuilder& b) { b.U8(21); }), "method call"},
      {"bad primitive", with([](StreamBuilder& b) {
         // 4 is the unassigned code inside the primitive range, so a plain bounds check would let
         // it through.
         b.Rec(RT::ClassWithMembersAndTypes).I32(1).Str("Point").Names({"x"}).Bin(BT::Primitive).U8(4).I32(2);
       }), "bad primitive type 4"},
      {"bad member type", with([](StreamBuilder& b) {
         b.Rec(RT::ClassWithMembersAndTypes).I32(1).Str("Point").Names({"x"}).U8(9);
       }), "bad member type 9"},
      {"unknown library", with([](StreamBuilder& b) { b.IntClass(1, "Point", {"x"}, 7); }), "unknown library 7"},
      {"string too long", with([](StreamBuilder& b) { b.Rec(RT::BinaryObjectString).I32(1).U8(0xFF).U8(0xFF).U8(0x7F); }),
       "string beyond the stream"},
      {"string length overflow", with([](StreamBuilder& b) {
         // The fifth byte, 7F, is above the limit of 07. In the case before, FF FF 7F is a proper
         // length of 2097151, with no text behind it.
         b.Rec(RT::BinaryObjectString).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F);
       }), "bad string length"},
      {"negative member count", with([](StreamBuilder& b) { b.Rec(RT::ClassWithMembers).I32(1).Str("P").I32(-1); }),
       "negative member count"},
      {"member count beyond", with([](StreamBuilder& b) { b.Rec(RT::ClassWithMembers).I32(1).Str("P").I32(1 << 30); }),
       "member count beyond the stream"},
      {"array beyond", with([](StreamBuilder& b) {
         // 2^28 elements of 8 bytes would need 2^31 bytes, so the length is refused before any
         // slot is made.
         b.Rec(RT::ArraySinglePrimitive).I32(1).I32(1 << 28).Prim(PT::Int64).End();
       }), "array beyond the stream"},
      {"too many values", with([](StreamBuilder& b) {
         // Nulls take almost no bytes: a five-byte run could stand for 2^30 elements. Here only
         // the limit on values can refuse the array.
         b.Rec(RT::ArraySingleObject).I32(1).I32(1 << 30).Rec(RT::ObjectNullMultiple).I32(1 << 30).End();
       }), "too many values"},
      {"null run beyond", with([](StreamBuilder& b) {
         b.Rec(RT::ArraySingleObject).I32(1).I32(2).Rec(RT::ObjectNullMultiple256).U8(3).End();
       }), "null run beyond"},
      {"duplicate id", with([](StreamBuilder& b) { b.String(1, "a").String(1, "b").End(); }), "defined twice"},
      {"metadata not defined", with([](StreamBuilder& b) { b.Rec(RT::ClassWithId).I32(1).I32(5).End(); }),
       "not defined before"},
      {"end inside an object", with([](StreamBuilder& b) { b.Rec(RT::ClassWithMembers).I32(1).Str("Point").Names({"x"}).I32(2).End(); }),
       "ends inside an object"},
      {"dangling reference", with([](StreamBuilder& b) {
         // The parser accepts this stream, as a reference is not looked up there; object 9 is
         // missed when the record is filled.
         b.Rec(RT::ClassWithMembersAndTypes).I32(1).Str("Holder").Names({"name"}).Bin(BT::String).I32(2).Ref(9).End();
       }), "unresolved reference to object 9"},
      {"root missing", StreamBuilder().Header(3).End().bytes, "unresolved reference to object 3"},
      {"wrong class", nrbf::Write(Point{1, 2}), "holds class 'Point', not 'Holder'"},
      {"wrong nested class", with([](StreamBuilder& b) {
         // Reference 1 leads back to the Holder itself, an existing object of the wrong class.
         b.Rec(RT::ClassWithMembersAndTypes).I32(1).Str("Holder").Names({"point"}).Bin(BT::Object).I32(2).Ref(1).End();
       }), "point: class 'Holder' where 'Point' is expected"},
      {"type mismatch", with([](StreamBuilder& b) {
         b.Rec(RT::ClassWithMembersAndTypes).I32(1).Str("Holder").Names({"n"}).Bin(BT::String).I32(2).String(3, "x").End();
       }), "n: expected a primitive value"},
      {"number out of range", with([](StreamBuilder& b) {
         // The stored type may be wider than the field, but 2^40 does not fit in an int32_t.
         b.Rec(RT::ClassWithMembersAndTypes).I32(1).Str("Holder").Names({"n"}).Bin(BT::Primitive).Prim(PT::Int64).I32(2);
         b.I64(1LL << 40).End();
       }), "n: number out of range"},
      {"list size beyond items", with([](StreamBuilder& b) {
         b.Rec(RT::ClassWithMembersAndTypes).I32(1).Str("Holder").Names({"nums"}).Bin(BT::Object).I32(2).Ref(3);
         b.Rec(RT::SystemClassWithMembers).I32(3).Str("System.Collections.Generic.List`1").Names({"_items", "_size"});
         // _size claims 5 while the array holds one element. The list record carries no member
         // types, so the size arrives as a typed primitive.
         b.Ref(4).Int32Value(5).Rec(RT::ArraySinglePrimitive).I32(4).I32(1).Prim(PT::Int32).I32(1).End();
       }), "nums: list size beyond its items"},
      {"record where a list is", with([](StreamBuilder& b) {
         b.Rec(RT::ClassWithMembersAndTypes).I32(1).Str("Holder").Names({"nums"}).Bin(BT::Object).I32(2).Ref(1).End();
       }), "where a list is expected"},
      {"cycle", ChainStream(3, true), "reference cycle"},
      {"too deep", ChainStream(100, false), "nesting too deep"},
  };
  for (const auto& c : cases) {
    Holder h;
    // A marker value: if it is still there after the failed read, the caller's object was left
    // alone.
    h.n = 77;
    // The chain streams need a Chain as their target. The names are compared as string_view
    // because comparing the char pointers would compare addresses.
    Status s = c.name == std::string_view("cycle") || c.name == std::string_view("too deep")
                   ? [&] { Chain ch; return nrbf::Read(c.bytes, ch); }()
                   : nrbf::Read(c.bytes, h);
    EXPECT_FALSE(s) << c.name;
    EXPECT_NE(s.message().find(c.fragment), std::string::npos) << c.name << " -> " << s.message();
    EXPECT_EQ(h.n, 77) << c.name;
  }
  Chain fine;
  // A chain of 30 stays within the default maxDepth of 64, while the 100 above goes past it.
  EXPECT_TRUE(nrbf::Read(ChainStream(30, false), fine));

  // Only a root of another class is a wrong type; malformed streams are not.
  Holder h;
  EXPECT_TRUE(nrbf::Read(nrbf::Write(Point{}), h).wrongType());
  EXPECT_FALSE(nrbf::Read(ChainStream(3, true), fine).wrongType());

  // Every cut of a valid stream fails, none crashes.
  for (std::size_t n = 0; n < valid.size(); ++n) {
    // n stops short of the full size, so each prefix lacks at least the final message end. n = 0
    // covers empty input.
    Profile p;
    EXPECT_FALSE(nrbf::Read(std::span<const uint8_t>(valid.data(), n), p)) << n;
  }
}

}  // namespace
