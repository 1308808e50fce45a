/*
 * Checks UEEventDelegate in its two forms: a wrapped callable, and a component plus a method name.
 * The list tests cover how Execute walks a list whose entries vanish during the run, through
 * self-removal or the one-shot flag, and how it continues past an entry that throws. The last test
 * calls a method by its registered string and checks validity, text form, equality and hashing
 * before running the same delegate from a list.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "ui_kit/UEEventDelegate.h"
#include "ui_kit/UEMessageReceiver.h"

using namespace engine;

namespace {

struct Receiver : Component, UEMessageReceiver {
  int hits = 0;
  Receiver() { RegisterMethod("OnHit", [this] { ++hits; }); }
};

TEST(UEEventDelegateList, SelfRemovalDoesNotSkipTheNextEntry) {
  UEEventDelegate::List list;
  std::vector<std::string> ran;
  UEEventDelegate::Callback self;
  // The callable captures self by reference and self is assigned afterwards, so the body can name
  // the very callback it runs in.
  self = UEEventDelegate::Callback([&] {
    ran.push_back("a");
    UEEventDelegate::Remove(&list, self);
  });
  UEEventDelegate::Add(&list, self);
  UEEventDelegate::Add(&list, UEEventDelegate::Callback([&] { ran.push_back("b"); }));
  UEEventDelegate::Add(&list, UEEventDelegate::Callback([&] { ran.push_back("c"); }));
  // When "a" removes itself, "b" moves into its slot; a walk that simply stepped on would go from
  // "a" to "c".
  UEEventDelegate::Execute(&list);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list.size(), 2u);
}

TEST(UEEventDelegateList, OneShotRunsOnceAndAddingItAgainReturnsTheEntry) {
  UEEventDelegate::List list;
  int n = 0, m = 0;
  UEEventDelegate::Callback once([&] { ++n; });
  auto entry = UEEventDelegate::Add(&list, once, true);
  EXPECT_EQ(UEEventDelegate::Add(&list, once, true), entry);
  EXPECT_EQ(UEEventDelegate::Add(&list, once, false), entry);
  EXPECT_TRUE(entry->oneShot);  // untouched by the second add
  UEEventDelegate::Add(&list, UEEventDelegate::Callback([&] { ++m; }));
  UEEventDelegate::Execute(&list);
  UEEventDelegate::Execute(&list);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(list.size(), 1u);
  // The first run already took the one-shot entry out, so there is nothing left to remove.
  EXPECT_FALSE(UEEventDelegate::Remove(&list, once));
  // A missing list is no error.
  UEEventDelegate::Execute(nullptr);
  EXPECT_FALSE(UEEventDelegate::IsValid(static_cast<const UEEventDelegate::List*>(nullptr)));
}

TEST(UEEventDelegateList, AnErrorIsLoggedAndTheRunGoesOn) {
  LogCapture logs;
  UEEventDelegate::List list;
  int after = 0;
  UEEventDelegate::Add(&list, UEEventDelegate::Callback([] {
    try {
      throw std::runtime_error("inner");
    } catch (...) {
      // The log has to reach the nested cause: "inner" is not part of the outer exception's own
      // text.
      std::throw_with_nested(std::runtime_error("outer"));
    }
  }));
  UEEventDelegate::Add(&list, UEEventDelegate::Callback([&] { ++after; }));
  UEEventDelegate::Execute(&list);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(logs.Contains("inner"));
}

TEST(UEEventDelegateRef, TargetAndMethodCallByNameWithoutParameters) {
  Engine eng;
  SceneObject* o = SceneObject::Create("Target");
  auto* a = o->AddComponent<Receiver>();
  auto* b = o->AddComponent<Receiver>();
  UEEventDelegate del(a, "OnHit");
  EXPECT_TRUE(del.isValid());
  EXPECT_TRUE(del.Execute());
  EXPECT_EQ(a->hits, 1);
  EXPECT_EQ(b->hits, 1);  // every component of the object
  UEEventDelegate missing(a, "Nothing");
  EXPECT_TRUE(missing.Execute());  // no receiver is no error

  UEEventDelegate noName(a, "");
  EXPECT_FALSE(noName.isValid());
  EXPECT_FALSE(noName.Execute());
  EXPECT_EQ(del.ToString().value_or(""), "Receiver/OnHit");
  EXPECT_EQ(noName.ToString().value_or(""), "Receiver/[delegate]");

  UEEventDelegate empty;
  EXPECT_TRUE(empty.Equals(nullptr));
  EXPECT_FALSE(empty.ToString().has_value());
  // The hash ignores target and method, so equal hashes do not mean equal delegates; Equals
  // decides that.
  EXPECT_EQ(empty.GetHashCode(), del.GetHashCode());
  EXPECT_TRUE(del.Equals(UEEventDelegate(a, "OnHit")));
  // Both components sit on one object and a call reaches both, yet the delegates differ by
  // component.
  EXPECT_FALSE(del.Equals(UEEventDelegate(b, "OnHit")));

  // Adding a target reference copies it; adding it again does nothing.
  UEEventDelegate::List list;
  // The second add leaves the one-shot flag set, so a single run raises hits from 1 to 2 and
  // empties the list.
  UEEventDelegate::Add(&list, del, true);
  UEEventDelegate::Add(&list, del);
  ASSERT_EQ(list.size(), 1u);
  UEEventDelegate::Execute(&list);
  EXPECT_EQ(a->hits, 2);
  EXPECT_TRUE(list.empty());
}

}  // namespace
