/*
 * Follows the reporter's log subscription from creation to destruction by counting the listeners.
 */
#include "sdk/CrashReporter.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/LogListeners.h"
#include "engine/core/SceneObject.h"

namespace {

TEST(CrashReporter, ListensToTheLogUntilDestroyed) {
  engine::Engine eng;
  // Later counts are compared with this one, so listeners registered by others do not matter.
  const size_t before = engine::LogListeners::Count();
  Zandrel::CrashReporter& reporter = Zandrel::CrashReporter::Instance();
  EXPECT_EQ(engine::LogListeners::Count(), before + 1);
  EXPECT_FALSE(reporter.Initialized());
  reporter.SetInitialized(true);
  EXPECT_TRUE(Zandrel::CrashReporter::Instance().Initialized());
  Debug::LogError("ignored by the reporter");

  // Immediate destruction runs OnDestroy before the next count.
  engine::Object::DestroyImmediate(reporter.gameObject());
  EXPECT_EQ(engine::LogListeners::Count(), before);
}

}  // namespace
