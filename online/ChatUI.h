#pragma once
// The world chat: the small chat view of the lobby and its connection.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the chat view, the connection and the messages
class ChatUI : public engine::Component {
 public:
  // The lobby scene's chat; null before it is created.
  static inline engine::Ref<ChatUI> ins;

  // Starts the world chat: shows the small view and connects.
  void InitChat() {
    // pending: the view and the connection
    ++initChatCalls;
  }

  // ---- Pending: the calls so far, recorded until the chat is built
  int32_t initChatCalls = 0;

 protected:
  void Awake() override { ins = this; }
};
