#pragma once
// The lobby panel that reveals relics granted elsewhere (the thunder pack, the post box, the event shop):
// the callers grant first, the panel only shows. Filled cells appear 0.25 s apart and the panel fades out
// by itself.
//
//   PopupGetRelics::Instance->SetPopupData({a, b}).Show();  // a at once, b at 0.25 s, closing at 1.5 s
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CellRelics;
struct SSRelicsData;

class PopupGetRelics : public engine::Component {
 public:
  static constexpr float kRevealStep = 0.25f;
  static constexpr float kCloseDelay = 1.0f;

  // The lobby's panel, published by LobbyPopupManager when the scene is created; null outside the lobby.
  static inline engine::Ref<PopupGetRelics> Instance;

  // The reveal cells, as many as the largest grant.
  std::vector<engine::Ref<CellRelics>> cellRelics;

  // Loads relic i into reveal cell i after clearing every cell; a list longer than the cells loads the
  // first ones (logged).
  PopupGetRelics& SetPopupData(const std::vector<std::shared_ptr<SSRelicsData>>& datas);
  // Opens the panel and reveals the loaded cells.
  PopupGetRelics& Show();

  // The id of the running reveal's timed steps and close.
  std::string RevealId() const;

 protected:
  bool WantsFrameCalls() const override { return false; }
};
