/*
 * Checks the straight-line move step and the inline scheduling of transform jobs on real scene
 * objects. Each test makes its own Engine before creating objects, moves a transform and compares
 * positions. The cases go from the bare step, through a step under a scaled parent, to two jobs in
 * a row where the second aims at the spot the first has reached.
 */
#include "engine/move/TransformJob.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct MoveCase {
  const char* name;
  Vector3 from, target;
  float deltaTime, speed;
  Vector3 expected;
};

TEST(TransformJobTest, MoveTowardsStepsAtMostSpeedTimesTimeAndNeverPast) {
  Engine eng;
  for (const MoveCase& c : {
           // The step is deltaTime x speed: 0.5 x 2 = 1 along x. On the diagonal below, the
           // distance is 5, so a step of 1 covers a fifth of it and gives (0.6, 0.8).
           MoveCase{"partial along x", {0, 0, 0}, {10, 0, 0}, 0.5f, 2, {1, 0, 0}},
           MoveCase{"partial on a diagonal", {0, 0, 0}, {3, 4, 0}, 0.5f, 2, {0.6f, 0.8f, 0}},
           MoveCase{"arrives without overshoot", {0, 0, 0}, {1, 0, 0}, 1, 5, {1, 0, 0}},
           MoveCase{"exactly the distance", {1, 1, 0}, {4, 5, 0}, 1, 5, {4, 5, 0}},
           MoveCase{"z moves too", {0, 0, 0}, {0, 0, -2}, 1, 1, {0, 0, -1}},
           MoveCase{"no speed stays", {2, 2, 0}, {9, 9, 0}, 1, 0, {2, 2, 0}},
           MoveCase{"no time stays", {2, 2, 0}, {9, 9, 0}, 0, 3, {2, 2, 0}},
           MoveCase{"already there", {5, 5, 0}, {5, 5, 0}, 1, 3, {5, 5, 0}},
       }) {
    SceneObject* o = SceneObject::Create(c.name);
    o->transform()->SetPosition(c.from);
    MoveTowards(*o->transform(), c.target, c.deltaTime, c.speed);
    EXPECT_TRUE(o->transform()->position() == c.expected) << c.name;
  }
}

TEST(TransformJobTest, MovesInWorldSpaceUnderAParent) {
  Engine eng;
  SceneObject* parent = SceneObject::Create("Field");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  SceneObject* unit = SceneObject::Create("Unit", parent);
  MoveTowards(*unit->transform(), {10, 5, 0}, 1, 1);
  EXPECT_TRUE(unit->transform()->position() == Vector3(10, 1, 0));
  // The parent's y scale of 2 halves the world step of 1, so the local position changes by 0.5.
  EXPECT_TRUE(unit->transform()->localPosition() == Vector3(0, 0.5f, 0));
}

// The unit driver steps units one after the other: a unit that follows another reads the position the
// other has just moved to in the same frame.
TEST(TransformJobTest, ScheduledJobsRunInlineAndInOrder) {
  Engine eng;
  SceneObject* leader = SceneObject::Create("Leader");
  SceneObject* follower = SceneObject::Create("Follower");
  follower->transform()->SetPosition({-10, 0, 0});
  TransformAccessArray leaderList, followerList;
  leaderList.Add(leader->transform());
  followerList.Add(follower->transform());

  MoveTowardsJob job{0.5f, 4, Vector3(10, 0, 0)};
  JobHandle h = ScheduleTransformJob(job, leaderList);
  EXPECT_TRUE(h.IsCompleted());
  h.Complete();
  EXPECT_TRUE(leader->transform()->position() == Vector3(2, 0, 0));
  // The target is copied here, so this job must be built after the leader has moved. Its step of
  // 0.5 x 100 = 50 exceeds the distance of 12, so the follower stops exactly on the leader.
  MoveTowardsJob follow{0.5f, 100, leader->transform()->position()};
  ScheduleTransformJob(follow, followerList).Complete();
  EXPECT_TRUE(follower->transform()->position() == Vector3(2, 0, 0));

  // A list whose transform died runs nothing; a released list is empty.
  Object::DestroyImmediate(leader);
  // The entry itself stays in the list; the null makes the schedule loop skip it.
  EXPECT_EQ(leaderList[0], nullptr);
  ScheduleTransformJob(job, leaderList).Complete();
  followerList.Dispose();
  EXPECT_FALSE(followerList.isCreated());
  ScheduleTransformJob(job, followerList).Complete();
  EXPECT_TRUE(follower->transform()->position() == Vector3(2, 0, 0));
}

}  // namespace
