#pragma once
// A one-line notice that grows in, stays for a while and shrinks away by itself (on real time).
// Counted and stacked like any popup while it lives, but never shown through the base, so it never
// answers the back key.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "framework/LanguageID.h"
#include "ui_kit/Duration.h"
#include "ui_kit/UEPopup.h"

namespace engine::ui {
class Text;
}

class ToastPop : public UEPopup {
 public:
  static constexpr std::string_view kPath = "Prefabs/UI/Popups/ToastPop";

  const engine::Vector3 hideScale{1.0f, 0.0f, 1.0f};
  const engine::Vector3 showScale{1.0f, 1.0f, 1.0f};
  engine::Ref<engine::ui::Text> messageText;
  bool canClose = false;

  // Null when the template is missing.
  static ToastPop* ShowPop(LanguageID id, Duration duration);
  static ToastPop* ShowPop(const std::string& msg, Duration duration);
  // Every toast asked for, with its text and length, before it shows (the lobby tests' log).
  static inline engine::Event<const std::string&, Duration> onShowPop;

  using UEPopup::Show;
  void Show(const std::string& msg, Duration duration);
  void OnClickSkip();

 private:
  engine::Routine Life(Duration duration);
  engine::Routine ScaleBody(engine::Vector3 from, engine::Vector3 to, float duration);
};
