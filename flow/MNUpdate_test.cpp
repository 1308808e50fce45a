// The unit driver's per-frame pass and its registration list.
#include "flow/MNUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/units/Entity.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"

namespace {

using engine::SceneObject;

// A unit that registers itself on enable and leaves on disable, as battle units do, and writes its
// name into the shared trace at every step.
class Unit : public Entity {
 public:
  char letter = '?';
  std::string* trace = nullptr;
  bool leavesOnDisable = true;
  // Runs after the step has been traced; the step number starts at 1.
  std::function<void(int step)> onStep;
  int steps = 0;

  void UpdateEntity() override {
    ++steps;
    if (trace) trace->push_back(letter);
    if (onStep) onStep(steps);
  }

 protected:
  void OnEnable() override {
    if (MNUpdate* driver = MNUpdate::ins.get()) driver->PushEntity(this);
  }
  void OnDisable() override {
    if (MNUpdate* driver = MNUpdate::ins.get(); driver && leavesOnDisable) driver->PopEntity(this);
  }
};

struct Scene {
  engine::LogCapture log;
  engine::Engine eng;
  std::string trace;
  MNUpdate* driver = nullptr;

  void MakeDriver() { driver = SceneObject::Create("MNUpdate")->AddComponent<MNUpdate>(); }
  Unit* MakeUnit(char letter, bool active = true) {
    SceneObject* go = SceneObject::Create(std::string(1, letter));
    go->SetActive(active);
    Unit* unit = go->AddComponent<Unit>();
    unit->letter = letter;
    unit->trace = &trace;
    return unit;
  }
  // The units stepped in each frame, frames separated by '|'.
  std::string Frames(int n) {
    trace.clear();
    for (int i = 0; i < n; ++i) {
      if (i > 0) trace.push_back('|');
      eng.Step(1.0f / 60.0f);
    }
    return trace;
  }
  std::string Listed() const {
    std::string out;
    for (int i = 0; i < driver->Count(); ++i) {
      auto* unit = static_cast<Unit*>(driver->At(i));
      out.push_back(unit ? unit->letter : '-');
    }
    return out;
  }
};

TEST(MNUpdateTest, PassFollowsTheListAsItChanges) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> arrange;
    std::string frames;  // three frames
    std::string listed;  // afterwards
  };
  const std::vector<Case> cases = {
      {"InRegistrationOrder",
       [](Scene& s) {
         s.MakeDriver();
         s.MakeUnit('C');
         s.MakeUnit('A');
         s.MakeUnit('B');
       },
       "CAB|CAB|CAB", "CAB"},
      // B leaves during its own first step: C moves into its place and misses that one frame, D does not.
      {"UnitDisablingItself",
       [](Scene& s) {
         s.MakeDriver();
         s.MakeUnit('A');
         Unit* b = s.MakeUnit('B');
         s.MakeUnit('C');
         s.MakeUnit('D');
         b->onStep = [b](int step) {
           if (step == 1) b->gameObject()->SetActive(false);
         };
       },
       "ABD|ACD|ACD", "ACD"},
      // B removes A, which stood before it: C misses that frame.
      {"UnitRemovingAnEarlierOne",
       [](Scene& s) {
         s.MakeDriver();
         Unit* a = s.MakeUnit('A');
         Unit* b = s.MakeUnit('B');
         s.MakeUnit('C');
         b->onStep = [a](int step) {
           if (step == 1) a->gameObject()->SetActive(false);
         };
       },
       "AB|BC|BC", "BC"},
      {"UnitRemovingALaterOne",
       [](Scene& s) {
         s.MakeDriver();
         Unit* a = s.MakeUnit('A');
         s.MakeUnit('B');
         Unit* c = s.MakeUnit('C');
         a->onStep = [c](int step) {
           if (step == 1) c->gameObject()->SetActive(false);
         };
       },
       "AB|AB|AB", "AB"},
      // A wakes C during the pass: C is appended and stepped in the same frame.
      {"UnitEnablingAnother",
       [](Scene& s) {
         s.MakeDriver();
         Unit* a = s.MakeUnit('A');
         s.MakeUnit('B');
         Unit* c = s.MakeUnit('C', false);
         a->onStep = [c](int step) {
           if (step == 1) c->gameObject()->SetActive(true);
         };
       },
       "ABC|ABC|ABC", "ABC"},
      {"DoublePush",
       [](Scene& s) {
         s.MakeDriver();
         Unit* a = s.MakeUnit('A');
         s.MakeUnit('B');
         s.driver->PushEntity(a);
         a->onStep = [&s, a](int) { s.driver->PushEntity(a); };
       },
       "AB|AB|AB", "AB"},
      {"PopOfAnUnknownUnit",
       [](Scene& s) {
         s.MakeDriver();
         s.MakeUnit('A');
         Unit* x = s.MakeUnit('X', false);
         s.MakeUnit('B');
         s.driver->PopEntity(x);
         s.driver->PopEntity(nullptr);
       },
       "AB|AB|AB", "AB"},
      // A was enabled before the driver existed: it is listed only when it is enabled again.
      {"UnitEnabledBeforeTheDriver",
       [](Scene& s) {
         Unit* a = s.MakeUnit('A');
         s.MakeDriver();
         Unit* b = s.MakeUnit('B');
         b->onStep = [a](int step) {
           if (step == 2) {
             a->gameObject()->SetActive(false);
             a->gameObject()->SetActive(true);
           }
         };
       },
       "B|BA|BA", "BA"},
      // A is destroyed without its leaving step: it is dropped and B keeps its step.
      {"UnitDestroyedWhileListed",
       [](Scene& s) {
         s.MakeDriver();
         Unit* a = s.MakeUnit('A');
         a->leavesOnDisable = false;
         s.MakeUnit('B');
         a->onStep = [a](int step) {
           if (step == 1) engine::Object::Destroy(a->gameObject());
         };
       },
       "AB|B|B", "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    c.arrange(s);
    EXPECT_EQ(s.Frames(3), c.frames);
    EXPECT_EQ(s.Listed(), c.listed);
  }
}

TEST(MNUpdateTest, DestroyedUnitIsReportedOnce) {
  Scene s;
  s.MakeDriver();
  Unit* a = s.MakeUnit('A');
  a->leavesOnDisable = false;
  engine::Object::Destroy(a->gameObject());
  s.Frames(3);
  EXPECT_EQ(s.log.Count("a destroyed unit was still listed"), 1);
  EXPECT_EQ(s.driver->Count(), 0);
}

TEST(MNUpdateTest, ManyPushesAndPopsKeepOrderAndMembership) {
  // Enough units to grow the membership set, popped in a seeded order and pushed back.
  Scene s;
  s.MakeDriver();
  std::vector<Unit*> units;
  for (int i = 0; i < 300; ++i) units.push_back(s.MakeUnit('u', false));
  std::vector<Unit*> model;
  for (Unit* u : units) {
    s.driver->PushEntity(u);
    model.push_back(u);
  }
  engine::Random random(7);
  for (int round = 0; round < 600; ++round) {
    Unit* u = units[static_cast<size_t>(random.Range(0, static_cast<int>(units.size())))];
    auto it = std::find(model.begin(), model.end(), u);
    if (it != model.end()) {
      s.driver->PopEntity(u);
      model.erase(it);
    } else {
      s.driver->PushEntity(u);
      model.push_back(u);
    }
  }
  ASSERT_EQ(s.driver->Count(), static_cast<int>(model.size()));
  for (int i = 0; i < s.driver->Count(); ++i) ASSERT_EQ(s.driver->At(i), model[static_cast<size_t>(i)]) << i;
  for (Unit* u : units) {
    EXPECT_EQ(s.driver->IsListed(u), std::find(model.begin(), model.end(), u) != model.end());
  }
  EXPECT_EQ(s.driver->At(-1), nullptr);
  EXPECT_EQ(s.driver->At(s.driver->Count()), nullptr);
}

TEST(MNUpdateTest, DriverPublishesItselfForItsScene) {
  Scene s;
  EXPECT_EQ(MNUpdate::ins.get(), nullptr);
  s.MakeDriver();
  EXPECT_EQ(MNUpdate::ins.get(), s.driver);
  engine::Object::DestroyImmediate(s.driver->gameObject());
  EXPECT_EQ(MNUpdate::ins.get(), nullptr);
  s.MakeUnit('A');  // no driver: nothing to register with, nothing breaks
  EXPECT_EQ(s.Frames(1), "");
}

}  // namespace
