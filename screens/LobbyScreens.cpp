#include "screens/LobbyScreens.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/SceneParts.h"
#include "framework/MNObjectPool.h"
#include "framework/PooledObject.h"
#include "screens/CvsInven.h"
#include "screens/CvsInvenBuild.h"
#include "screens/HalloweenEventBuild.h"
#include "screens/HeroScreensBuild.h"
#include "screens/PetScreensBuild.h"
#include "screens/PopupItemBuild.h"
#include "screens/PopupRelicsBuild.h"
#include "screens/RewardPopupsBuild.h"
#include "screens/SetItemsBuild.h"
#include "screens/SkillScreensBuild.h"
#include "screens/SlotItem.h"

namespace kelvaris::screens {

namespace {

using engine::SceneObject;

// The menu canvas itself: its tabs and panels come with their screens; the daily claim panels start hidden.
void BuildMenu(ScreenContext& context) {
  context.menu->_canvas = context.canvas->GetComponent<engine::ui::Canvas>();
  context.menu->_canvasGroup = context.canvas->AddComponent<engine::ui::CanvasGroup>();
  for (auto [field, name] :
       {std::pair{&CvsInven::_goDayGold, "DayGold"}, std::pair{&CvsInven::_goDayJewel, "DayJewel"}}) {
    SceneObject* panel = SceneObject::CreateUI(name, context.canvas);
    panel->SetActive(false);
    context.menu->*field = panel;
  }
}

// The item cells every item grid takes from the object pool: enough for the equipment screen's six slots
// at start, more made as a list needs them.
void BuildItemCells(ScreenContext&) {
  SlotItem::RegisterPrefab();
  MNObjectPool* pool = MNObjectPool::instance.get();
  if (!pool) {
    Debug::LogWarning("BuildLobbyScreens: no object pool for the item cells");
    return;
  }
  if (!pool->GetPoolItem(SlotItem::kPoolKey)) {
    pool->AddPoolItem(std::make_shared<PooledObject>(SlotItem::kPoolKey, "", 6));
  }
}

// A root canvas of the scene by name, asleep or not.
engine::ui::Canvas* RootCanvas(std::string_view name) {
  for (const auto& root : engine::Engine::Require().roots()) {
    if (root->name() == name && !root->IsDestroyPending()) return root->GetComponent<engine::ui::Canvas>();
  }
  return nullptr;
}

void OrderAbove(std::string_view name, int sortingOrder) {
  if (engine::ui::Canvas* canvas = RootCanvas(name)) {
    canvas->sortingOrder = sortingOrder;
  } else {
    Debug::LogWarning("BuildLobbyScreens: no canvas " + std::string(name) + " to order above the menu");
  }
}

constexpr std::array kBuilders{
    ScreenBuilder{"Menu", BuildMenu},
    ScreenBuilder{"MenuButtons", BuildMenuButtons},
    ScreenBuilder{"ItemCells", BuildItemCells},
    ScreenBuilder{"PopupItem", BuildPopupItem},
    ScreenBuilder{"PopupRelics", BuildPopupRelics},
    // The hero screen (inside the equipment screen), the stat-upgrade tab and the rebirth screen.
    ScreenBuilder{"HeroScreens", BuildHeroScreens},
    // The reward panels, the item detail and the draw odds.
    ScreenBuilder{"RewardPopups", BuildRewardPopups},
    ScreenBuilder{"PetScreens", BuildPetScreens},
    // The skill screen and the skill-card reveal.
    ScreenBuilder{"Skills", BuildSkillScreens},
    // The menu's own panels take the screens built above; its tab bar stays the last builder, over them all.
    ScreenBuilder{"MenuPanels", BuildMenuPanels},
    // The set-item panels and the cow room; the cow-room button joins the special-stage panel built above.
    ScreenBuilder{"SetItems", BuildSetItems},
    ScreenBuilder{"HalloweenEvent", BuildHalloweenEvent},
    ScreenBuilder{"MenuBar", BuildMenuBar},
};

}  // namespace

std::span<const ScreenBuilder> Builders() { return kBuilders; }

void BuildLobbyScreens() {
  SceneObject* canvas = kelvaris::scenes::MakeCanvas(kMenuCanvas);
  canvas->GetComponent<engine::ui::Canvas>()->sortingOrder = kMenuSortingOrder;
  // The references are set before the menu wakes.
  canvas->SetActive(false);
  ScreenContext context{canvas, canvas->AddComponent<CvsInven>()};
  for (const ScreenBuilder& builder : Builders()) builder.build(context);
  canvas->SetActive(true);
  OrderAbove("LobbyPopups", kRewardPopupsSortingOrder);
  OrderAbove("CvsLoading", kBlockerSortingOrder);
}

}  // namespace kelvaris::screens
