/*
 * Connects a channel toggle to the chat window: Bind adds one listener, which hands Channel to
 * ChatUI::ShowChannel when the toggle turns on.
 */
#include "online/ChatChannelSelector.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "online/ChatUI.h"

void ChatChannelSelector::Bind() {
  auto* toggle = gameObject()->GetComponent<engine::ui::Toggle>();
  if (bound_ || !toggle) return;
  bound_ = true;
  // The listener holds a Ref and checks it on each call instead of capturing this.
  const engine::Ref<ChatChannelSelector> self(this);
  toggle->onValueChanged.Add([self](bool on) {
    ChatChannelSelector* selector = self.get();
    ChatUI* chat = ChatUI::TryInstance();
    if (on && selector && chat) chat->ShowChannel(selector->Channel);
  });
}
