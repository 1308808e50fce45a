#pragma once
// The lobby's world chat: the one-line view, the full view with the message list and one toggle per
// channel, the connection to the chat service and the sender. Four public channels per language
// ("<LANG>_CH.1".."4"); every message carries the sender's hero, rebirth level and nickname in front of
// the text (ChatMessageText). The service calls the listener operations only from Service, which runs in
// Update, so nothing here needs a lock.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/ChatClient.h"
#include "framework/ComponentSingleton.h"
#include "online/ChatRecycleScroll.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

// The chat service's settings record.
struct ChatAppSettings {
  std::string AppIdChat;
};

class ChatUI : public ComponentSingleton<ChatUI>, public engine::services::ChatListener {
 public:
  static constexpr const char* kChannelTogglePrefab = "Prefabs/UI/Chat/ChannelToggle";

  engine::Ref<engine::ui::Text> smallText;
  engine::Ref<engine::RectTransform> smallChatView;
  engine::Ref<engine::RectTransform> mainChatView;
  int32_t tipState = 0;
  float timer = 0.0f;
  int32_t spamCount = 0;
  engine::Ref<engine::ui::Text> alertText;
  engine::Ref<engine::RectTransform> onDisconnectedRect;
  engine::Ref<engine::ui::Text> placeHolderText;
  ChatRecycleScroll chatScroll;
  // Inactive template of a channel toggle; its clones come from kChannelTogglePrefab.
  engine::Ref<engine::ui::Toggle> ChannelToggleToInstantiate;
  std::unique_ptr<engine::services::ChatClient> chatClient;
  // From the scene; else the setting "sdk.ChatUI.chatAppSettings" (a secret) at InitChat.
  std::optional<ChatAppSettings> chatAppSettings;
  std::vector<std::string> ChannelsToJoinOnConnect;
  // From the setting "chat.history" when the object wakes.
  int32_t HistoryLengthToFetch = kDefaultHistory;
  std::string selectedChannelName;
  std::map<std::string, engine::Ref<engine::ui::Toggle>> channelToggles;
  engine::services::ChatState lastState = engine::services::ChatState::Uninitialized;
  static constexpr int32_t ChannelCnt = 4;
  bool moved = false;
  engine::Ref<engine::ui::InputField> InputFieldChat;
  int32_t TestLength = 2048;
  std::vector<uint8_t> testBytes = std::vector<uint8_t>(2048);

  static constexpr int32_t kDefaultHistory = 50;
  static constexpr float kTipShowSeconds = 10.0f;
  static constexpr float kTipPauseSeconds = 3.0f;

  // Called once by the lobby after its first stage: the one-line view, the app id check, Connect.
  void InitChat();
  // A new client, connected with the app id, "1.0" and the player's user id, under the loading blocker.
  void Connect();
  void OnClickConnect() { Connect(); }
  void ShowChannel(const std::string& channelName);
  void Open();
  void Close();
  void OnClickSend();
  // Sends only while Return or keypad Enter is held (the field's end of edit).
  void OnEnterSend();
  void SendChatMessage(const std::string& text);

  // ---- The service's listener
  void DebugReturn(engine::services::ChatDebugLevel level, const std::string& message) override;
  void OnDisconnected() override {}
  void OnConnected() override;
  void OnChatStateChange(engine::services::ChatState state) override;
  void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                     const std::vector<std::string>& messages) override;
  void OnPrivateMessage(const std::string&, const std::string&, const std::string&) override {}
  void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override;
  void OnUnsubscribed(const std::vector<std::string>& channels) override;
  void OnStatusUpdate(const std::string&, int32_t, bool, const std::string&) override {}
  void OnUserSubscribed(const std::string&, const std::string&) override {}
  void OnUserUnsubscribed(const std::string&, const std::string&) override {}

  // The chat window with its views, list, channel toggle template, input and notice, under parent.
  static ChatUI* Build(engine::SceneObject* parent = nullptr);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void AddChannelToggle(const std::string& channelName);
  void RunTips(float dt);
  void Shutdown();
};
