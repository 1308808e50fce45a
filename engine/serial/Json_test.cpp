/*
 * Checks the JSON form of records by writing them with ToJson, reading them back with FromJson,
 * and comparing fields or exact text. Everything carries the checks on field types, either filled
 * with boundary values or left at its defaults, while ProfileAnswer, Profile and LegacyAnswer show
 * how keys are matched and what input is tolerated. Exact text can be compared because equal
 * content has to give equal text. A failed read must return a Status with a message and leave the
 * target record as it was. Nothing and SaveList, declared below, cover an empty field list and
 * JSON parts built beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serial/Json.h"
#include "engine/serial/testdata/SampleRecords.h"

using namespace engine::serial;
using namespace engine::serial::samples;

namespace {

// Values sit at the edges of their types, so a conversion through a narrower or signed type
// changes them and the round trip shows it. For example, 4000000000 does not fit an int32_t.
Everything FilledEverything() {
  Everything e;
  e.flag = true;
  e.u8 = 255;
  e.i16 = -32768;
  e.u16 = 65535;
  e.i32 = std::numeric_limits<int32_t>::min();
  e.u32 = 4000000000u;
  e.i64 = std::numeric_limits<int64_t>::min();
  e.u64 = std::numeric_limits<uint64_t>::max();
  e.f32 = 0.1f;
  // The sum is the double 0.30000000000000004, not 0.3, so a writer that drops digits fails.
  e.f64 = 0.1 + 0.2;
  e.tier = Tier::Gold;
  e.tierByName = Tier::Silver;
  e.color = Green;
  e.text = "quote \" backslash \\ tab \t 한글";
  e.maybeText = "";
  e.ints = {1, -2, 3};
  // This is 2^53 + 1, which no double can hold; a reader that went through double would return
  // 9007199254740992.
  e.longs = {9007199254740993LL};
  e.doubles = {1.0 / 3.0, -0.0, 5e-324};
  e.bools = {true, false};
  e.texts = {"a", "", "a"};
  // Tier has no name for 7, so this element must be written as the number 7 beside the name "Gold"
  // and come back unchanged.
  e.tiers = {Tier::Gold, static_cast<Tier>(7)};
  e.point = {3, -4};
  e.maybePoint = Point{5, 6};
  e.sharedPoint = std::make_shared<Point>(Point{7, 8});
  e.points = {{1, 1}, {2, 2}};
  // Present but empty, which has to stay distinct from the absent optional that is written as
  // null.
  e.maybeInts = std::vector<int32_t>{};
  e.jsonText = R"({"heroIdx":2,"items":[]})";
  // The keys are out of alphabetical order on purpose: the text check below passes only if Json
  // keeps them in insertion order.
  e.extra = Json::parse(R"({"part":"user","data":{"uid":1}})");
  // Not zero, so the check for 0 after reading proves that the JSON text did not carry it.
  e.binaryOnly = 99;
  e.derived = 5;
  return e;
}

TEST(JsonTest, RoundTripsEveryFieldType) {
  Everything e = FilledEverything();
  std::string text = ToJson(e);
  Everything back;
  ASSERT_TRUE(FromJson(text, back)) << text;
  // Comparing the two texts covers every field that ToJson writes; the checks below look at values
  // where equal text alone would say too little.
  EXPECT_EQ(ToJson(back), text);

  EXPECT_EQ(back.i64, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(back.u64, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(back.f32, 0.1f);
  EXPECT_EQ(back.f64, 0.1 + 0.2);
  EXPECT_EQ(back.doubles[2], 5e-324);
  // -0.0 == 0.0 is true, so only the sign bit tells whether the minus survived.
  EXPECT_TRUE(std::signbit(back.doubles[1]));
  EXPECT_EQ(back.tiers[1], static_cast<Tier>(7));
  ASSERT_TRUE(back.sharedPoint);
  EXPECT_EQ(*back.sharedPoint, (Point{7, 8}));
  EXPECT_EQ(back.extra, e.extra);
  EXPECT_EQ(back.jsonText, e.jsonText);
  EXPECT_EQ(back.binaryOnly, 0);  // the JSON form does not carry it

  // Numbers exact, enums by number or name as declared, JSON text as an escaped string,
  // already-built JSON embedded, and no key for the binary-only or undeclared fields.
  for (const char* fragment :
       {R"("i64":-9223372036854775808)", R"("u64":18446744073709551615)", R"("f32":0.1,)",
        R"("f64":0.30000000000000004)", R"("tier":5)", R"("tierByName":"Silver")", R"("color":"Green")",
        R"("tiers":["Gold",7])", R"("jsonText":"{\"heroIdx\":2,\"items\":[]}")",
        R"("extra":{"part":"user","data":{"uid":1}})"}) {
    // The comma that ends the f32 fragment matters: without it, "f32":0.100000001 would match as
    // well.
    EXPECT_NE(text.find(fragment), std::string::npos) << fragment << " in " << text;
  }
  EXPECT_EQ(text.find("binaryOnly"), std::string::npos);
  EXPECT_EQ(text.find("derived"), std::string::npos);
}

TEST(JsonTest, TextIsCompactInFieldOrderWithBaseFieldsFirst) {
  ProfileAnswer a;
  a.code = 200;
  // Absent optionals are written as null and their keys are kept, so the set of keys does not
  // depend on the content.
  EXPECT_EQ(ToJson(a), R"({"code":200,"msg":null,"data":null})");

  Everything e;
  EXPECT_EQ(ToJson(e),
            R"({"flag":false,"u8":0,"i16":0,"u16":0,"i32":0,"u32":0,"i64":0,"u64":0,"f32":0.0,"f64":0.0,)"
            R"("tier":0,"tierByName":"Bronze","color":"Red","text":"","maybeText":null,"ints":[],"longs":[],)"
            R"("doubles":[],"bools":[],"texts":[],"tiers":[],"point":{"x":0,"y":0},"maybePoint":null,)"
            R"("sharedPoint":null,"points":[],"maybeInts":null,"jsonText":"","extra":null})");

  // Equal content, equal text (the save compares texts).
  EXPECT_EQ(ToJson(MakeProfile()), ToJson(MakeProfile()));
  EXPECT_EQ(ToJson(MakeBag(12)), ToJson(MakeBag(12)));
}

TEST(JsonTest, NumbersRoundTripExactly) {
  for (double d : {0.1, 1.0 / 3.0, 63840000000.1234567, 5e-324, 1.7976931348623157e308, -2.5e-300, 1e21, 123456789.0}) {
    Json j = DoubleToJson(d);
    double back = Json::parse(DumpJson(j)).get<double>();
    // Exact equality is intended here: the digits written must lead back to the same double, down
    // to the smallest one, 5e-324.
    EXPECT_EQ(back, d) << DumpJson(j);
  }
  // A float is written with its own shortest digits, so the server sees 0.1, not 0.100000001.
  EXPECT_EQ(DumpJson(FloatToJson(0.1f)), "0.1");
  EXPECT_EQ(DumpJson(FloatToJson(86400.25f)), "86400.25");
  EXPECT_EQ(DumpJson(FloatToJson(3.4028235e38f)), "3.4028235e+38");

  Everything e;
  e.f32 = std::numeric_limits<float>::infinity();
  e.f64 = std::nan("");
  std::string text = ToJson(e);
  // JSON has no number for infinity or NaN, so they travel as strings, which the reader turns back
  // into the float and double.
  EXPECT_NE(text.find(R"("f32":"Infinity","f64":"NaN")"), std::string::npos) << text;
  Everything back;
  ASSERT_TRUE(FromJson(text, back));
  EXPECT_TRUE(std::isinf(back.f32));
  EXPECT_TRUE(std::isnan(back.f64));
}

TEST(JsonTest, KeyCaseRules) {
  struct Case {
    const char* text;
    int code;
  } answers[] = {
      {R"({"code":1})", 1},
      {R"({"CODE":2})", 2},             // the game server's records: case ignored
      {R"({"Code":3,"code":4})", 4},    // an exact key wins over one in other case
      {R"({"code":5,"cOdE":6})", 5},
      {R"({"Code":7,"CODE":8})", 7},    // else the first in other case
  };
  // Each answer starts fresh with its default code, so a value from one case cannot satisfy the
  // next.
  for (const auto& c : answers) {
    ProfileAnswer a;
    ASSERT_TRUE(FromJson(c.text, a)) << c.text;
    EXPECT_EQ(a.code, c.code) << c.text;
  }

  // Exact-key records (legacy, SDK) ignore keys in other case; so does a read told to be exact.
  LegacyAnswer legacy;
  ASSERT_TRUE(FromJson(R"({"Uid":7,"token":"t"})", legacy));
  // "Uid" differs from "uid" in case only, so an exact-key record treats it as unknown and the
  // default 0 stays.
  EXPECT_EQ(legacy.uid, 0);
  EXPECT_EQ(legacy.token, "t");
  ProfileAnswer exact;
  // The option passed to the call overrides the record's own rule: ProfileAnswer ignores case
  // above, but here "CODE" is not matched.
  ASSERT_TRUE(FromJson(R"({"CODE":9})", exact, {.keys = KeyMatch::Exact}));
  EXPECT_EQ(exact.code, 0);

  // The rule of the root record holds for the records nested in it.
  ProfileAnswer nested;
  // Matching "UID" and "GOLD" inside "DATA" shows the rule being passed down; the text "34" also
  // reads as the integer 34.
  ASSERT_TRUE(FromJson(R"({"DATA":{"UID":12,"GOLD":"34"}})", nested));
  ASSERT_TRUE(nested.data);
  EXPECT_EQ(nested.data->uid, 12);
  EXPECT_EQ(nested.data->gold, 34);
}

TEST(JsonTest, MissingKeysKeepDefaultsUnknownKeysAndNullsTolerated) {
  Profile p;
  ASSERT_TRUE(FromJson(R"({"uid":5,"unknown":{"deep":[1,2]},"heroes":null,"nickName":null,"wings":[3]})", p));
  EXPECT_EQ(p.uid, 5);
  // These two defaults are not zero, so a reader that cleared fields with missing keys would be
  // caught.
  EXPECT_EQ(p.atkLevel, 1);
  EXPECT_EQ(p.relicsSlotCount, 4);
  EXPECT_TRUE(p.heroes.empty());
  EXPECT_FALSE(p.nickName.has_value());
  EXPECT_EQ(p.wings, std::vector<int32_t>{3});

  ProfileAnswer a;
  ASSERT_TRUE(FromJson(R"({"code":200,"data":null})", a));
  EXPECT_FALSE(a.data);
  ASSERT_TRUE(FromJson(R"({"code":200})", a));
  EXPECT_FALSE(a.data);

  // Lenient scalars: numbers as text, integral floats, enum names in any case or as numbers,
  // an embedded value read into a field holding JSON text, null scalars keeping their default.
  Everything e;
  // Each value here has another JSON type than its field prefers, yet has one clear meaning: 200.0
  // has no fraction and fits a uint8_t, whereas 1.5 for an integer is refused in the failure cases
  // below.
  ASSERT_TRUE(FromJson(R"({"i32":"-12","u8":200.0,"flag":1,"tier":"gold","tierByName":1,"text":42,)"
                       R"("jsonText":{"a":[1,2]},"maybeInts":null,"f32":null,"points":null})",
                       e));
  EXPECT_EQ(e.i32, -12);
  EXPECT_EQ(e.u8, 200);
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.tier, Tier::Gold);
  EXPECT_EQ(e.tierByName, Tier::Silver);
  EXPECT_EQ(e.text, "42");
  EXPECT_EQ(e.jsonText, R"({"a":[1,2]})");
  EXPECT_FALSE(e.maybeInts.has_value());
  EXPECT_EQ(e.f32, 0.0f);
}

TEST(JsonTest, FailuresAreValuesWithMessages) {
  struct Case {
    std::string text;
    const char* fragment;
  } cases[] = {
      {"", "parse error"},
      {R"({"i32":1)", "parse error"},
      {R"({"i32":1} trailing)", "parse error"},
      {"[1,2]", "expected an object"},
      {R"({"i32":"abc"})", "i32: expected an integer"},
      {R"({"i32":3000000000})", "i32: number out of range"},
      {R"({"i32":1.5})", "i32: expected an integer"},
      {R"({"u8":256})", "u8: number out of range"},
      {R"({"u64":-1})", "u64: number out of range"},
      {R"({"flag":"yes"})", "flag: expected a boolean"},
      {R"({"tier":"Platinum"})", "tier: not a member"},
      {R"({"ints":{}})", "ints: expected an array"},
      {R"({"ints":[1,"x"]})", "ints[1]: expected an integer"},
      {R"({"points":[{"x":1},{"y":[]}]})", "points[1].y: expected an integer"},
      {R"({"point":5})", "point: expected an object"},
      {R"({"text":[1]})", "text: expected a string"},
      {R"({"f64":"fast"})", "f64: expected a number"},
      {std::string(300, '[') + std::string(300, ']'), "nesting too deep"},
  };
  for (const auto& c : cases) {
    Everything e;
    // A marker other than the default and the input values: had the read of {"i32":1} trailing
    // stored its 1 before failing, the last check in the loop would see it.
    e.i32 = 77;
    Status s = FromJson(c.text, e);
    EXPECT_FALSE(s) << c.text;
    EXPECT_NE(s.message().find(c.fragment), std::string::npos) << c.text << " -> " << s.message();
    EXPECT_EQ(e.i32, 77) << "the target is left alone on failure";
  }
  // Invalid UTF-8 in the text is a parse failure; a string holding it is still written.
  Everything e;
  // The byte 0xFF cannot occur in valid UTF-8, so parsing stops there.
  EXPECT_FALSE(FromJson("{\"text\":\"\xff\"}", e));
  e.text = "\xff";
  EXPECT_EQ(ToJson(Point{}), R"({"x":0,"y":0})");
  // On writing, the bad byte is replaced by U+FFFD, whose UTF-8 bytes are EF BF BD, so the output
  // is always valid text.
  EXPECT_NE(ToJson(e).find("\"text\":\"\xEF\xBF\xBD\""), std::string::npos);
}

// The field list may be empty: such a record writes {} and accepts an object with unknown keys.
struct Nothing {
  KELVARIS_SERIAL(Nothing)
};

struct SaveList {
  int32_t uid = 0;
  std::vector<Json> data_list;  // parts built beforehand, each with its own record's fields
  // Plain nlohmann::json sorts its object keys, unlike Json, so {"z":1,"a":2} is expected back as
  // {"a":2,"z":1}.
  nlohmann::json plain;
  KELVARIS_SERIAL(SaveList, KELVARIS_FIELD(uid), KELVARIS_FIELD(data_list), KELVARIS_FIELD(plain, JsonOnly))
};

TEST(JsonTest, AlreadyBuiltPartsAndEmptyRecords) {
  SaveList save;
  save.uid = 3;
  save.data_list = {ToJsonValue(Point{1, 2}), ToJsonValue(Envelope{})};
  save.plain = nlohmann::json::parse(R"({"z":1,"a":2})");
  std::string text = ToJson(save);
  EXPECT_EQ(text, R"({"uid":3,"data_list":[{"x":1,"y":2},{"code":0,"msg":null}],"plain":{"a":2,"z":1}})");
  SaveList back;
  ASSERT_TRUE(FromJson(text, back));
  EXPECT_EQ(ToJson(back), text);
  EXPECT_EQ(ToJson(Nothing{}), "{}");
  Nothing nothing;
  EXPECT_TRUE(FromJson(R"({"any":1})", nothing));
}

TEST(JsonTest, VisitFieldsWalksTheListInOrder) {
  Point p{1, 2};
  std::string seen;
  // One lambda taking int32_t& is enough because both fields of Point have that type; a record
  // with mixed types needs a generic visitor.
  VisitFields(p, [&](std::string_view name, int32_t& v, uint32_t) { seen += std::string(name) + std::to_string(v); });
  EXPECT_EQ(seen, "x1y2");
  // The second argument names the flag to skip. The 29 listed fields are the 28 keys of the
  // default text above plus binaryOnly; leaving out the one JsonOnly field gives 28 again, this
  // time for the binary form.
  static_assert(FieldCount<Everything>() == 29);
  static_assert(FieldCount<Everything, flags::JsonOnly>() == 28);
}

}  // namespace
