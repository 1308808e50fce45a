/*
 * Checks how nested canvas groups combine, by building a chain of groups from a table row and
 * asking for the result at a leaf image below them. The same row gives the expected alpha and
 * interactability, and the image's visible alpha must agree with the group result.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Groups on a chain Outer > Middle > Inner; the leaf image sits under Inner.
struct GroupSetup {
  float alpha;
  bool ignoreParents = false;
  bool enabled = true;
  bool interactable = true;
};

struct AlphaCase {
  const char* name;
  std::vector<GroupSetup> chain;  // outer first
  float alpha;
  bool interactable;
};

// Makes gtest show the case's name on a failure.
void PrintTo(const AlphaCase& c, std::ostream* os) { *os << c.name; }

class CanvasGroupCombining : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(CanvasGroupCombining, OverTheParents) {
  Engine eng;
  SceneObject* parent = nullptr;
  // Each object becomes the parent of the next, so the chain runs from outer to inner. With an
  // empty chain the parent stays null and the leaf is a root.
  for (const GroupSetup& setup : GetParam().chain) {
    SceneObject* o = SceneObject::CreateUI("G", parent);
    auto* g = o->AddComponent<CanvasGroup>();
    g->SetAlpha(setup.alpha);
    g->SetIgnoreParentGroups(setup.ignoreParents);
    g->SetInteractable(setup.interactable);
    g->SetEnabled(setup.enabled);
    parent = o;
  }
  SceneObject* leaf = SceneObject::CreateUI("Leaf", parent);
  auto* img = leaf->AddComponent<Image>();
  // An alpha of 0.5 on the image itself shows that its own colour is multiplied with the groups'
  // alpha.
  img->SetColor(Color(1, 1, 1, 0.5f));
  EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(*leaf), GetParam().alpha);
  EXPECT_FLOAT_EQ(img->visibleAlpha(), 0.5f * GetParam().alpha);
  EXPECT_EQ(CanvasGroup::AllowsInteraction(*leaf), GetParam().interactable);
}

// The ignoring case gives 0.8 * 0.5 = 0.4, leaving out the outer 0.5. The clamped case turns 2
// into 1 and -1 into 0, so the product is 0.
INSTANTIATE_TEST_SUITE_P(
    Ui, CanvasGroupCombining,
    ::testing::Values(AlphaCase{"NoGroups", {}, 1.0f, true},
                      AlphaCase{"Multiply", {{0.5f}, {0.5f}, {0.8f}}, 0.2f, true},
                      AlphaCase{"IgnoreParentsStopsAtThatGroup", {{0.5f}, {0.5f, true}, {0.8f}}, 0.4f, true},
                      AlphaCase{"DisabledGroupCountsForNothing", {{0.5f, false, false, false}, {0.5f}}, 0.5f, true},
                      AlphaCase{"EachAlphaClamped", {{2.0f}, {-1.0f}}, 0.0f, true},
                      AlphaCase{"OuterNotInteractable", {{1.0f, false, true, false}, {1.0f}}, 1.0f, false},
                      AlphaCase{
                          "IgnoringGroupHidesOuterFlag", {{1.0f, false, true, false}, {1.0f, true}}, 1.0f, true}));

}  // namespace
