/*
 * Checks list text in both directions, the text of a single record and a failed read, using a
 * record with two int fields.
 */
#include "framework/Quissen/JsonHelper.h"

#include <gtest/gtest.h>

namespace {

struct Point {
  int x = 0;
  int y = 0;
  KELVARIS_SERIAL(Point, KELVARIS_FIELD(x), KELVARIS_FIELD(y))
};

TEST(JsonHelperTest, ListsTravelWrappedUnderItems) {
  std::vector<Point> points{{1, 2}, {3, 4}};
  std::string text = Quissen::JsonHelper::ListToJson(points);
  EXPECT_EQ(text, R"({"items":[{"x":1,"y":2},{"x":3,"y":4}]})");
  auto back = Quissen::JsonHelper::ListFromJson<Point>(Quissen::JsonHelper::FixJson(R"([{"x":5,"y":6}])"));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 1u);
  EXPECT_EQ((*back)[0].y, 6);
  EXPECT_EQ(Quissen::JsonHelper::ToJson(Point{7, 8}), R"({"x":7,"y":8})");
  engine::LogCapture log;
  // Malformed text must give an empty optional and one logged error, not a default Point.
  EXPECT_FALSE(Quissen::JsonHelper::FromJson<Point>("{not json"));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

}  // namespace
