/*
 * Builds the object trees of three stock popups in code and registers each builder under its
 * popup's path. A builder adds the popup component to the root, calls BuildPopupFrame for the
 * canvas, the optional dark layer and the body, then dresses the body and stores the parts the
 * popup needs in its fields. Clicks go back to the popup through a Ref that is checked at the time
 * of the tap. The frame function fills popBody and darkBackground itself.
 */
#include "ui_kit/StockPopups.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/MessagePop.h"
#include "ui_kit/ToastPop.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

// Popups draw above every screen canvas.
constexpr int kPopupSortingOrder = 100;
constexpr Vector2 kFullScreen{4000.0f, 4000.0f};

SceneObject* Rect(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position = {}) {
  SceneObject* o = SceneObject::CreateUI(name, parent);
  o->rectTransform()->SetSizeDelta(size);
  o->rectTransform()->SetAnchoredPosition(position);
  return o;
}

ui::Text* Label(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position = {}) {
  auto* text = Rect(name, parent, size, position)->AddComponent<ui::Text>();
  // Text takes no taps, so a tap on a caption reaches the button image under it.
  text->SetRaycastTarget(false);
  return text;
}

ui::Button* ImageButton(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                        ui::Text** caption = nullptr) {
  SceneObject* o = Rect(name, parent, size, position);
  o->AddComponent<ui::Image>();
  auto* button = o->AddComponent<ui::Button>();
  // The caption is a child as large as the button; callers that pass no pointer get a button
  // without a label.
  if (caption) *caption = Label("Text", o, size);
  return button;
}

void BuildMessagePop(SceneObject& root) {
  auto* pop = root.AddComponent<MessagePop>();
  SceneObject* body = BuildPopupFrame(root, *pop, true);
  body->AddComponent<ui::Image>();
  pop->titleText = Label("Title", body, {700.0f, 80.0f}, {0.0f, 240.0f});
  pop->messageText = Label("Message", body, {700.0f, 300.0f}, {0.0f, 40.0f});
  Ref<MessagePop> self(pop);
  ui::Text* caption = nullptr;
  auto* b1 = ImageButton("Button1", body, {300.0f, 100.0f}, {-180.0f, -220.0f}, &caption);
  // Read before the second ImageButton call, which overwrites the same variable.
  pop->button1Text = caption;
  pop->button1Object = b1->gameObject();
  // The handler captures the Ref, not the pointer, and does nothing when it answers null.
  b1->onClick.Add([self] {
    if (auto* p = self.get()) p->OnClickButton1();
  });
  // Positions 360 apart and widths of 300 leave a gap of 60 between the buttons.
  auto* b2 = ImageButton("Button2", body, {300.0f, 100.0f}, {180.0f, -220.0f}, &caption);
  pop->button2Text = caption;
  pop->button2Object = b2->gameObject();
  b2->onClick.Add([self] {
    if (auto* p = self.get()) p->OnClickButton2();
  });
  auto* close = ImageButton("BtnClose", body, {80.0f, 80.0f}, {360.0f, 260.0f});
  pop->clostBtnObj = close->gameObject();
  close->onClick.Add([self] {
    if (auto* p = self.get()) p->OnClickClose();
  });
}

void BuildToastPop(SceneObject& root) {
  auto* pop = root.AddComponent<ToastPop>();
  SceneObject* body = BuildPopupFrame(root, *pop, false);
  body->rectTransform()->SetSizeDelta({900.0f, 120.0f});
  // Starts at zero height, so the toast doesn't show at full size before its grow-in sets the
  // first scale.
  body->rectTransform()->SetLocalScale(pop->hideScale);
  body->AddComponent<ui::Image>();
  pop->messageText = Label("Message", body, {860.0f, 100.0f});
  Ref<ToastPop> self(pop);
  body->AddComponent<ui::Button>()->onClick.Add([self] {
    if (auto* p = self.get()) p->OnClickSkip();
  });
}

void BuildLoadingPop(SceneObject& root) {
  auto* pop = root.AddComponent<LoadingPop>();
  // A blocker: neither the back key nor a tap may take it away while a request is under way.
  pop->canBackgroundClose = false;
  SceneObject* body = BuildPopupFrame(root, *pop, true);
  body->rectTransform()->SetSizeDelta({200.0f, 200.0f});
  body->AddComponent<ui::Image>();
}

}  // namespace

// Root canvas, then the dark layer (tap closes when allowed), then the body with its canvas group.
SceneObject* BuildPopupFrame(SceneObject& root, UEPopup& pop, bool withDark) {
  root.AddComponent<ui::Canvas>()->sortingOrder = kPopupSortingOrder;
  // Without the dark layer darkBackground is left as the popup had it, which is the toast's case.
  if (withDark) {
    SceneObject* dark = Rect("Dark", &root, kFullScreen);
    dark->AddComponent<ui::Image>();
    dark->AddComponent<ui::CanvasGroup>();
    pop.darkBackground = dark->AddComponent<UEPopupBackground>();
    Ref<UEPopup> self(&pop);
    // Forwards the tap whatever the popup allows; whether it closes is left to
    // OnClickDarkBackground.
    dark->AddComponent<ui::Button>()->onClick.Add([self] {
      if (auto* p = self.get()) p->OnClickDarkBackground();
    });
  }
  SceneObject* body = Rect("Body", &root, {800.0f, 600.0f});
  body->AddComponent<ui::CanvasGroup>();
  pop.popBody = body->rectTransform();
  return body;
}


// Has to run before the first popup is asked for, since ToastPop, for one, instantiates its
// template by the same kPath.
void RegisterStockPopups() {
  engine::Resources::Register(std::string(MessagePop::kPath), BuildMessagePop, true);
  engine::Resources::Register(std::string(ToastPop::kPath), BuildToastPop, true);
  engine::Resources::Register(std::string(LoadingPop::kPath), BuildLoadingPop, true);
}
