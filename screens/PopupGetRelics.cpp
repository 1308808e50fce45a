/*
 * Loads a list of relics into the panel's cells and reveals them one after another before fading
 * the panel out. SetPopupData has to come before Show, because Show opens just the cells that hold
 * a relic; it returns the panel so that the two calls can be chained.
 */
#include "screens/PopupGetRelics.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/CellRelics.h"
#include "ui_kit/UIFade.h"

std::string PopupGetRelics::RevealId() const { return "PopupGetRelics" + std::to_string(GetInstanceID()); }

PopupGetRelics& PopupGetRelics::SetPopupData(const std::vector<std::shared_ptr<SSRelicsData>>& datas) {
  // Without this, a shorter list would leave relics of the previous one in the later cells.
  for (const auto& cell : cellRelics) {
    if (cell) cell->_relicsData.reset();
  }
  if (datas.size() > cellRelics.size()) {
    Debug::LogWarning("PopupGetRelics: " + std::to_string(datas.size()) + " relics for " +
                      std::to_string(cellRelics.size()) + " cells; the first ones are shown");
  }
  for (size_t i = 0; i < datas.size() && i < cellRelics.size(); ++i) {
    if (CellRelics* cell = cellRelics[i].get()) cell->SetCellImage(datas[i]);
  }
  return *this;
}

PopupGetRelics& PopupGetRelics::Show() {
  // A reveal still running (or its fade-out) would close the new one early.
  engine::tween::Kill(RevealId());
  if (auto* fade = GetComponent<UIFade>()) {
    // The fade runs under its own id, so ending the reveal does not stop it. Cutting it short can
    // leave the panel partly transparent, hence the alpha reset.
    engine::tween::Kill(fade->FadeId());
    if (auto* group = GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1.0f);
  }
  gameObject()->SetActive(true);
  engine::tween::Sequence timeline = engine::tween::NewSequence().SetId(RevealId()).SetTarget(gameObject());
  int filled = 0;
  for (const auto& ref : cellRelics) {
    CellRelics* cell = ref.get();
    if (!cell) continue;
    cell->SetVisible(false);
    if (!cell->_relicsData) {
      cell->gameObject()->SetActive(false);
      continue;
    }
    cell->gameObject()->SetActive(true);
    // filled counts loaded cells rather than positions, so gaps cost no time: with cells 0 and 2
    // loaded, they show at 0 and 0.25 s.
    if (filled == 0) {
      cell->SetVisible(true);
    } else {
      timeline.InsertCallback(static_cast<float>(filled) * kRevealStep, [ref] {
        if (CellRelics* c = ref.get()) c->SetVisible(true);
      });
    }
    ++filled;
  }
  const engine::Ref<PopupGetRelics> self(this);
  // Two relics give 1.0 + 0.25 × 2 = 1.5 s; with none loaded the panel still opens and fades after
  // 1 s.
  timeline.InsertCallback(kCloseDelay + kRevealStep * static_cast<float>(filled), [self] {
    if (PopupGetRelics* popup = self.get()) UIFade::SetActiveFx(*popup->gameObject(), false);
  });
  return *this;
}
