// The analytics event record: appended attributes keep the first value and its place, lookups out of
// range give none, and an attribute of no valid type gives no value.
#include "sdk/AppEventData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"

namespace {

using Zandrel::AppEventData;
using Zandrel::AppEventElement;
using Type = AppEventElement::PrimitiveType;

TEST(AppEventData, TheFirstValueOfANameWinsAndKeepsItsPlace) {
  AppEventData event("REWARD_AD_CLICK", 3.0f);
  // A and B come again with another type each, a text for the int and an int for the float.
  // Neither replaces the first value nor adds an entry, so three attributes remain.
  event.Append("A", 1).Append("B", 2.5f).Append("C", "text").Append("A", "again").Append("B", 7);
  ASSERT_EQ(event.Count(), 3);
  EXPECT_EQ(event[0]->_eventName, "A");
  EXPECT_EQ(event[0]->GetValueType(), Type::_int);
  EXPECT_EQ(event[0]->GetValueText(), "1");
  EXPECT_EQ(event[1]->GetValueType(), Type::_float);
  EXPECT_EQ(event[1]->GetValueText(), "2.5");
  EXPECT_EQ(event[2]->GetValueType(), Type::_string);
  EXPECT_EQ(event[2]->GetValueText(), "text");
  EXPECT_EQ(event.Find("B")->_floatValue, 2.5f);
  EXPECT_EQ(event.Find("D"), nullptr);
  // With three attributes the valid indices are 0 to 2, so -1 and 3 are the nearest ones outside.
  EXPECT_EQ(event[-1], nullptr);
  EXPECT_EQ(event[3], nullptr);
  EXPECT_EQ(event._eventName, "REWARD_AD_CLICK");
  EXPECT_EQ(event._valueToSume, 3.0f);
}

TEST(AppEventData, AnElementOfNoValidTypeGivesNoValue) {
  engine::LogCapture log;
  AppEventElement none;
  none._eventName = "X";
  EXPECT_FALSE(none.GetValue().has_value());
  EXPECT_EQ(none.GetValueText(), "");
  // GetValue logged once, and GetValueText logged again through its own call to GetValue.
  EXPECT_EQ(log.Count("X is invalid primitive types. type : _none"), 2);

  AppEventElement bad("Y", 1);
  // 9 matches none of the enumerators, so GetValue's switch takes no case and runs into the same
  // error path as _none.
  bad._dataType = static_cast<Type>(9);
  EXPECT_FALSE(bad.GetValue().has_value());
  EXPECT_TRUE(log.Contains("Y is invalid primitive types."));
  EXPECT_EQ(AppEventData().Count(), 0);
}

}  // namespace
