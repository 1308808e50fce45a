#pragma once
// The single blocking overlay shown while a server request is under way. Calls do not nest: one
// HidePopup hides it however many ShowPopup calls came before.
#include <string_view>

#include "engine/core/Ref.h"
#include "ui_kit/UEPopup.h"

class LoadingPop : public UEPopup {
 public:
  static constexpr std::string_view kPath = "Prefabs/UI/Popups/LoadingPop";

  static inline engine::Ref<LoadingPop> instance;

  static void ShowPopup();
  static void HidePopup();

  using UEPopup::Hide;
  using UEPopup::Show;
  void Show();
  void Hide();
};
