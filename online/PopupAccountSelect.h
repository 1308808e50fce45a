#pragma once
// The account choice of a legacy conversion: the server copy's level beside the device copy's; the
// player keeps one (0 server, 1 device).
//
//   popup->Init(35, 12, [](int32_t choice) { ... });  // "Lv.35", "Lv.12"
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class PopupAccountSelect : public engine::Component {
 public:
  static constexpr int32_t kServer = 0;
  static constexpr int32_t kLocal = 1;

  engine::Ref<engine::ui::Text> _txtServerLv;
  engine::Ref<engine::ui::Text> _txtLocalLv;
  std::function<void(int32_t)> _callBack;

  // Shows the popup; callBack answers once, whichever button comes first.
  void Init(int32_t serverLevel, int32_t localLevel, std::function<void(int32_t)> callBack);
  void OnClickServer() { Answer(kServer); }
  void OnClickLocal() { Answer(kLocal); }

 private:
  void Answer(int32_t choice);
};
