#pragma once
// One day of the login board: its jewels, its day and the received mark.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Text;
}

class CellDayReward : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _txtGemCnt;
  engine::Ref<engine::ui::Text> _txtDay;
  engine::Ref<engine::SceneObject> _goReceived;

  // "x" + cnt, day + the text "local_185", the mark when received.
  void Init(int32_t cnt, bool received, int32_t day);

 protected:
  bool WantsFrameCalls() const override { return false; }
};
