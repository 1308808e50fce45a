// The special-stage panel's scene objects: "StageBtnRoot" with the scroll list "Scroll/Content" holding
// the timed buttons "Timed/Btn0..3" (cover "Lock", time "TxtTime", best-stage cover "StageLock"), the
// cow-room lock "CowRoomLockDesc" and one group per keyed stage ("Boss", "Relics", "PetStone", "Thunder",
// "Halloween", "Scroll") with "BtnEnter", "BtnAds", "TxtKeyCnt", "TxtFreeAds", "KeyIcon", "Price", and
// where it has difficulties "Diff/Btn0..4" (check mark "Check", locks "DiffLock1..4") and "TxtDesc";
// beside the list the notice dot "Noti", the give-up button "BtnGiveUp" and the reset time "TxtResetTimer".
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "flow/SceneParts.h"
#include "flow/StageBtnRoot.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using kelvaris::scenes::MakeButton;
using kelvaris::scenes::MakeLabel;
using kelvaris::scenes::MakePanel;

// Marks start hidden, and the panel's redraws decide which ones appear.
SceneObject* Mark(const std::string& name, SceneObject* parent) {
  SceneObject* mark = MakePanel(name, parent, Vector2(40.0f, 40.0f));
  mark->SetActive(false);
  return mark;
}

// Accepts any callable, so that indexed lambdas and plain handlers share one path. The callable is
// moved into the click event, which then owns its captures.
template <typename Fn>
engine::ui::Button* PanelButton(const std::string& name, SceneObject* parent, Vector2 position, Fn action) {
  engine::ui::Button* button = MakeButton(name, parent, position, "");
  button->onClick.Add(std::move(action));
  return button;
}

// A button that calls the panel while it lives.
engine::ui::Button* Call(const std::string& name, SceneObject* parent, Vector2 position, Ref<StageBtnRoot> panel,
                         void (StageBtnRoot::*action)()) {
  return PanelButton(name, parent, position, [panel, action] {
    if (StageBtnRoot* p = panel.get()) (p->*action)();
  });
}

// One row per keyed stage. diff and choose must be set or null together, since BuildKeyed tests
// only diff before it wires choose.
struct KeyedLayout {
  const char* name;
  StageBtnRoot::KeyedView StageBtnRoot::*view;
  void (StageBtnRoot::*enter)();
  void (StageBtnRoot::*ads)();
  StageBtnRoot::DiffView StageBtnRoot::*diff;  // null without difficulties
  void (StageBtnRoot::*choose)(int32_t);
};

// Creates one group under the list and writes its widgets into the panel through the member
// pointers. Call it once per stage, because the check and lock lists are appended to and not
// cleared.
void BuildKeyed(StageBtnRoot& panel, SceneObject* list, const KeyedLayout& k, float y) {
  const Ref<StageBtnRoot> ref(&panel);
  SceneObject* group = SceneObject::CreateUI(k.name, list);
  group->rectTransform()->SetAnchoredPosition(Vector2(0.0f, y));
  // Must be a reference: the assignments below have to land in the panel and not in a copy.
  StageBtnRoot::KeyedView& view = panel.*k.view;
  Call("BtnEnter", group, Vector2(-300.0f, 0.0f), ref, k.enter);
  Call("BtnAds", group, Vector2(0.0f, 0.0f), ref, k.ads);
  view._txtKeyCnt = MakeLabel("TxtKeyCnt", group, Vector2(-300.0f, -60.0f));
  view._txtFreeAds = MakeLabel("TxtFreeAds", group, Vector2(0.0f, -60.0f));
  view._goKeyIcon = Mark("KeyIcon", group);
  view._goPrice = Mark("Price", group);
  // Stages without difficulties end here with an empty lock list.
  if (!k.diff) return;
  StageBtnRoot::DiffView& diff = panel.*k.diff;
  SceneObject* row = SceneObject::CreateUI("Diff", group);
  row->rectTransform()->SetAnchoredPosition(Vector2(0.0f, -140.0f));
  // Five buttons stand at x = -400, -200, 0, 200 and 400. Check marks use index d, while locks
  // begin at difficulty 1 and so sit at index d - 1, which is the mapping Redraw relies on.
  for (int32_t d = 0; d < StageBtnRoot::kDiffCount; ++d) {
    // Copied because the click handler outlives k, which refers to a table local to Build.
    const auto choose = k.choose;
    engine::ui::Button* button = PanelButton("Btn" + std::to_string(d), row,
                                             Vector2(-400.0f + 200.0f * static_cast<float>(d), 0.0f), [ref, choose, d] {
                                               if (StageBtnRoot* p = ref.get()) (p->*choose)(d);
                                             });
    diff._goCheck.emplace_back(Mark("Check", button->gameObject()));
    // Difficulty 0 is always open: the locks stand for 1..4.
    if (d > 0) view._goDiffLock.emplace_back(Mark("DiffLock" + std::to_string(d), button->gameObject()));
  }
  diff._txtDesc = MakeLabel("TxtDesc", group, Vector2(0.0f, -220.0f));
}

}  // namespace

// Creates the whole panel inactive, binds its widgets and activates it last. The parent may be
// null, as in the tests.
StageBtnRoot* StageBtnRoot::Build(SceneObject* parent) {
  SceneObject* root = SceneObject::CreateUI("StageBtnRoot", parent);
  // Bound before it wakes: the creation step already draws every entry.
  root->SetActive(false);
  // Added while the root is inactive, so the component does not wake before its widgets are bound.
  StageBtnRoot* panel = root->AddComponent<StageBtnRoot>();
  const Ref<StageBtnRoot> ref(panel);

  // This is the scroll view. The keyed group "Scroll" is a different object, further down under
  // "Content".
  SceneObject* view = SceneObject::CreateUI("Scroll", root);
  view->rectTransform()->SetSizeDelta(Vector2(1000.0f, 1200.0f));
  SceneObject* list = SceneObject::CreateUI("Content", view);
  // Twice the height of the view, which is what gives the list room to scroll.
  list->rectTransform()->SetSizeDelta(Vector2(1000.0f, 2400.0f));
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->content = list->rectTransform();
  panel->_scrollRect = scroll;

  SceneObject* timed = SceneObject::CreateUI("Timed", list);
  // The buttons stand at x = -450, -150, 150 and 450. Each handler captures its own index by
  // value, since i changes and ends with the loop.
  for (int32_t i = 0; i < kTimedCount; ++i) {
    engine::ui::Button* button = PanelButton("Btn" + std::to_string(i), timed,
                                             Vector2(-450.0f + 300.0f * static_cast<float>(i), 0.0f), [ref, i] {
                                               if (StageBtnRoot* p = ref.get()) p->OnClickBtn(i);
                                             });
    SceneObject* go = button->gameObject();
    panel->_goLockRoot[i] = Mark("Lock", go);
    panel->_txtTimeList[i] = MakeLabel("TxtTime", go, Vector2(0.0f, -60.0f));
    // Appended in loop order, so the cover has the same index as the lock and time label of its
    // button.
    panel->_goBtnLockList.emplace_back(Mark("StageLock", go));
  }
  panel->_goBtnNoti = Mark("Noti", root);
  panel->_goCowRoomLockDesc = Mark("CowRoomLockDesc", list);
  panel->_txtResetTimer.emplace_back(MakeLabel("TxtResetTimer", root, Vector2(0.0f, 200.0f)));
  // Looks the game up at the click and not now, so the button still works after the game object
  // has been replaced.
  engine::ui::Button* giveUp = PanelButton("BtnGiveUp", root, Vector2(0.0f, 300.0f), [] {
    if (MNGame* game = MNGame::ins.get()) game->GiveUp();
  });
  panel->_goBossGiveUp = giveUp->gameObject();
  giveUp->gameObject()->SetActive(false);

  // The order of the rows is the order of the groups from top to bottom.
  const KeyedLayout keyed[] = {
      {"Boss", &StageBtnRoot::_boss, &StageBtnRoot::OnClickBossEnter, &StageBtnRoot::OnClickBossAds,
       &StageBtnRoot::_bossDiff, &StageBtnRoot::OnClickDiff},
      {"Relics", &StageBtnRoot::_relics, &StageBtnRoot::OnClickRelicsEnter, &StageBtnRoot::OnClickRelicsAds, nullptr,
       nullptr},
      {"PetStone", &StageBtnRoot::_petStone, &StageBtnRoot::OnClickPetStoneEnter, &StageBtnRoot::OnClickPetStoneAds,
       nullptr, nullptr},
      {"Thunder", &StageBtnRoot::_thunderSkill, &StageBtnRoot::OnClickThunderEnter, &StageBtnRoot::OnClickThunderAds,
       &StageBtnRoot::_thunderSkillDiff, &StageBtnRoot::OnClickThunderSkillDiff},
      {"Halloween", &StageBtnRoot::_halloween, &StageBtnRoot::OnClickHalloweenEnter, &StageBtnRoot::OnClickHalloweenAds,
       &StageBtnRoot::_halloweenDiff, &StageBtnRoot::OnClickHalloweenDiff},
      {"Scroll", &StageBtnRoot::_scroll, &StageBtnRoot::OnClickScrollEnter, &StageBtnRoot::OnClickScrollAds,
       &StageBtnRoot::_scrollDiff, &StageBtnRoot::OnClickScrollDiff},
  };
  // The groups step down by 300: the first is at -200 and the sixth at -1700.
  float y = -200.0f;
  for (const KeyedLayout& k : keyed) {
    BuildKeyed(*panel, list, k, y);
    y -= 300.0f;
  }
  // The groups are found by name, so this has to follow the loop, and the names must match the
  // table above.
  SceneObject* boss = list->FindChild("Boss");
  panel->_goBossStageLock = Mark("LevelLock", boss);
  panel->_goThunderSkillStageLock = Mark("LevelLock", list->FindChild("Thunder"));
  // Filled by RefreshDiffUI along with the boss description, so it must be in the list before the
  // panel wakes.
  panel->_txtBossRewardLv.emplace_back(MakeLabel("TxtRewardLv", boss, Vector2(300.0f, -60.0f)));

  // Wakes the panel. Anything bound after this would miss the first draw.
  root->SetActive(true);
  return panel;
}
