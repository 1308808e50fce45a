// The chat window as the lobby scene holds it.
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclableScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/ChatBoxElement.h"
#include "online/ChatChannelSelector.h"
#include "online/ChatUI.h"

using engine::SceneObject;
using engine::Vector2;

namespace {

engine::ui::Text* Label(const char* name, SceneObject* parent, Vector2 at) {
  SceneObject* obj = SceneObject::CreateUI(name, parent);
  obj->rectTransform()->SetAnchoredPosition(at);
  obj->rectTransform()->SetSizeDelta(Vector2(600.0f, 40.0f));
  auto* label = obj->AddComponent<engine::ui::Text>();
  label->SetRaycastTarget(false);  // labels lie over the lobby; only the buttons take taps
  return label;
}

// The handler keeps only the member pointer and looks the window up at the moment of the click. A
// button that outlives its window therefore does nothing, where a captured pointer would dangle.
engine::ui::Button* ChatButton(const char* name, SceneObject* parent, Vector2 at, void (ChatUI::*action)()) {
  SceneObject* obj = SceneObject::CreateUI(name, parent);
  obj->rectTransform()->SetAnchoredPosition(at);
  obj->rectTransform()->SetSizeDelta(Vector2(120.0f, 60.0f));
  obj->AddComponent<engine::ui::Image>();
  auto* button = obj->AddComponent<engine::ui::Button>();
  button->onClick.Add([action] {
    if (ChatUI* chat = ChatUI::TryInstance()) (chat->*action)();
  });
  return button;
}

// Fills the empty root that the prefab is registered with. The check mark is a child with its own
// image, because the toggle shows and hides its graphic while the root's image stays as the
// background.
void BuildChannelToggle(SceneObject& root) {
  root.rectTransform()->SetSizeDelta(Vector2(140.0f, 50.0f));
  auto* mark = SceneObject::CreateUI("Checkmark", &root)->AddComponent<engine::ui::Image>();
  root.AddComponent<engine::ui::Image>();
  auto* toggle = root.AddComponent<engine::ui::Toggle>();
  toggle->graphic = mark;
  root.AddComponent<ChatChannelSelector>();
}

}  // namespace

// Builds both looks of a row at once, the player's own and another sender's. The list reuses its
// rows, so one row must be able to turn from one look to the other without new objects being made.
ChatBoxElement* ChatBoxElement::Build(SceneObject& parent) {
  SceneObject* obj = SceneObject::CreateUI("ChatBoxElement", &parent);
  obj->rectTransform()->SetSizeDelta(Vector2(900.0f, 100.0f));
  auto* row = obj->AddComponent<ChatBoxElement>();
  SceneObject* mine = SceneObject::CreateUI("MyRect", obj);
  SceneObject* other = SceneObject::CreateUI("OtherRect", obj);
  mine->AddComponent<engine::ui::VerticalLayoutGroup>();
  other->AddComponent<engine::ui::VerticalLayoutGroup>();
  row->myRect = mine->rectTransform();
  row->otherRect = other->rectTransform();
  row->myText = Label("MyText", mine, Vector2(0.0f, 0.0f));
  row->portraitImage = SceneObject::CreateUI("Portrait", other)->AddComponent<engine::ui::Image>();
  row->nameText = Label("NameText", other, Vector2(0.0f, 20.0f));
  row->otherText = Label("OtherText", other, Vector2(0.0f, -20.0f));
  row->layoutGroups = {row->myRect, row->otherRect};
  return row;
}

ChatUI* ChatUI::Build(SceneObject* parent) {
  // Prefab registration outlives a single window, so a second Build finds the path taken and must
  // not register it again.
  if (!engine::Resources::Exists(kChannelTogglePrefab)) {
    engine::Resources::Register(kChannelTogglePrefab, BuildChannelToggle, true);
  }
  SceneObject* root = SceneObject::CreateUI("ChatUI", parent);
  root->SetActive(false);  // wired before it wakes
  // Without a parent the window is its own root and needs a canvas to be drawn; under a parent it
  // relies on the canvas above it.
  if (!parent) root->AddComponent<engine::ui::Canvas>();
  auto* chat = root->AddComponent<ChatUI>();

  SceneObject* small = SceneObject::CreateUI("SmallChatView", root);
  small->rectTransform()->SetAnchoredPosition(Vector2(0.0f, -500.0f));
  chat->smallChatView = small->rectTransform();
  chat->smallText = Label("SmallText", small, Vector2(0.0f, 0.0f));
  ChatButton("BtnOpen", small, Vector2(360.0f, 0.0f), &ChatUI::Open);

  SceneObject* main = SceneObject::CreateUI("MainChatView", root);
  // The full view starts hidden and the one-line view visible, so the player meets the window in
  // its small form.
  main->SetActive(false);
  chat->mainChatView = main->rectTransform();
  SceneObject* scroll = SceneObject::CreateUI("Scroll", main);
  scroll->rectTransform()->SetSizeDelta(Vector2(900.0f, 800.0f));
  SceneObject* content = SceneObject::CreateUI("Content", scroll);
  auto* list = scroll->AddComponent<engine::ui::RecyclableScrollRect>();
  list->content = content->rectTransform();
  list->horizontal = false;
  // The list calls this whenever it needs another row and places the result under the object it
  // passes in.
  list->makeCell = [](SceneObject& at) -> engine::ui::ICell* { return ChatBoxElement::Build(at); };
  chat->chatScroll.scrollRect = list;

  SceneObject* channels = SceneObject::CreateUI("Channels", main);
  channels->rectTransform()->SetAnchoredPosition(Vector2(0.0f, 450.0f));
  channels->AddComponent<engine::ui::HorizontalLayoutGroup>();
  // The template is a clone of the same prefab that later toggles come from. Switched off, it
  // takes no place in the horizontal row of channels.
  SceneObject* templ = engine::Instantiate(engine::Resources::Load(kChannelTogglePrefab), channels);
  templ->SetName("ChannelToggle");
  templ->SetActive(false);
  chat->ChannelToggleToInstantiate = templ->GetComponent<engine::ui::Toggle>();

  SceneObject* input = SceneObject::CreateUI("InputFieldChat", main);
  input->rectTransform()->SetAnchoredPosition(Vector2(-80.0f, -450.0f));
  input->rectTransform()->SetSizeDelta(Vector2(700.0f, 60.0f));
  input->AddComponent<engine::ui::Image>();
  auto* field = input->AddComponent<engine::ui::InputField>();
  // End of edit also fires when the field merely loses focus, so this goes to OnEnterSend, which
  // checks for the key, and not to OnClickSend. The text argument is unused.
  field->onEndEdit.Add([](const std::string&) {
    if (ChatUI* c = ChatUI::TryInstance()) c->OnEnterSend();
  });
  chat->InputFieldChat = field;
  chat->placeHolderText = Label("Placeholder", input, Vector2(0.0f, 0.0f));
  ChatButton("BtnSend", main, Vector2(380.0f, -450.0f), &ChatUI::OnClickSend);
  ChatButton("BtnClose", main, Vector2(380.0f, 450.0f), &ChatUI::Close);

  // The alert line and the notice below hang from the root, beside the two views, so hiding either
  // view leaves them as they are.
  chat->alertText = Label("AlertText", root, Vector2(0.0f, -440.0f));
  SceneObject* notice = SceneObject::CreateUI("OnDisconnected", root);
  notice->SetActive(false);
  chat->onDisconnectedRect = notice->rectTransform();
  Label("Text", notice, Vector2(0.0f, 20.0f));
  ChatButton("BtnConnect", notice, Vector2(0.0f, -40.0f), &ChatUI::OnClickConnect);

  // Waking comes last: Awake and the first Update may use the references set above, so new parts
  // must be wired before this line.
  root->SetActive(true);
  return chat;
}
