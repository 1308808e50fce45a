#pragma once
// The hero screen: the nine heroes with their equipped, selection and lock marks, the selected hero's
// preview and description, and its buy or equip button. Hero 0 is free; hero 3 costs 1500 jewels;
// heroes 1, 2, 4 and 8 are store products; heroes 5, 6 and 7 point at the dated event of their season.
//
//   heroes->OnClickCell(3);  // selects hero 3: buy while not owned, equip once owned
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class SkeletonGraphic;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIHeroChange : public engine::Component {
 public:
  static constexpr int32_t kHeroCount = 9;
  static constexpr int32_t kJewelHero = 3;
  static constexpr int32_t kJewelHeroPrice = 1500;

  // The hero screen while it exists.
  static inline engine::Ref<UIHeroChange> ins;

  engine::Ref<engine::SkeletonGraphic> _skeleton;
  // The hero shown: the equipped one at each opening, then the tapped cell's.
  int32_t _selectIdx = 0;
  engine::Ref<engine::ui::Button> _btnBuy;
  engine::Ref<engine::ui::Button> _btnEq;
  // One per hero index: descriptions, equipped marks, selection frames and lock covers.
  std::vector<engine::Ref<engine::SceneObject>> _txtDesc;
  std::vector<engine::Ref<engine::SceneObject>> _goEq;
  std::vector<engine::Ref<engine::SceneObject>> _goSelect;
  std::vector<engine::Ref<engine::SceneObject>> goLock;
  // Price labels beside the buy button; label 5 serves heroes 5, 6 and 7.
  engine::Ref<engine::ui::Text> _txtHeroPrice1, _txtHeroPrice2, _txtHeroPrice3, _txtHeroPrice4, _txtHeroPrice5,
      _txtHeroPrice8;
  // The hero tab's dot, hidden at every opening.
  engine::Ref<engine::SceneObject> _goNoti;

  // The store product of a hero the screen sells ("kelvaris_hero_{1,2,4,8}_100"); "" for the others.
  static std::string_view ProductId(int32_t hero);

  // A hero cell: selects that hero (0..8; another index is logged and ignored) and redraws.
  void OnClickCell(int32_t selectIdx);
  // Event heroes open their event in season ("local_258" outside it); hero 3 is bought for 1500 jewels
  // ("local_45" with fewer); the others go to the store.
  void OnClickBuy();
  // The store purchase of the selected hero behind the blocker; nothing while the screen is closed.
  void OnClickIapBuy();
  // Makes the selected hero the current preset's hero; refused ("local_223") while the stage hero is dead.
  void OnClickEq();
  void RefreshUI();
  // The store's prices of heroes 1, 2, 4 and 8 where the store has one; label 5 reads "1,500".
  void RefreshIapPriceText();
  // Every store result: the first-hero-purchase event when the selected hero's product was bought, the
  // blocker hidden, the screen redrawn.
  void OnCompleteIapRefresh(bool rst, std::string_view pid);

  // ---- Probe the data layer's tests read: the latest kProbesKept results handed to the screen
  static constexpr size_t kProbesKept = 64;
  struct IapRefresh {
    bool rst = false;
    std::string pid;
  };
  std::vector<IapRefresh> iapRefreshes;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::ui::Text* PriceLabel(int32_t hero) const;
};
