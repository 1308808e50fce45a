/*
 * Checks that a cell passes its name to the first of two labels, and that a cell without a label
 * still stores it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui_kit/UESampleListItem.h"

using namespace engine;

TEST(UESampleListItemTest, NameGoesIntoTheFirstLabel) {
  Engine eng;
  SceneObject* cell = SceneObject::CreateUI("Cell");
  SceneObject* first = SceneObject::CreateUI("Name", cell);
  auto* label = first->AddComponent<ui::Text>();
  // Added second, so that a write to the wrong label or to both would show.
  auto* other = SceneObject::CreateUI("Other", cell)->AddComponent<ui::Text>();
  auto* item = cell->AddComponent<UESampleListItem>();
  item->SetItemName("Sword");
  EXPECT_EQ(item->ItemName(), "Sword");
  EXPECT_EQ(label->text(), "Sword");
  EXPECT_EQ(other->text(), "");

  // A cell without a label keeps the name only.
  auto* bare = SceneObject::CreateUI("Bare")->AddComponent<UESampleListItem>();
  bare->SetItemName("Shield");
  EXPECT_EQ(bare->ItemName(), "Shield");
}
