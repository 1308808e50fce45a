/*
 * Runs the chat window, from connecting to showing and sending messages. InitChat connects,
 * OnConnected subscribes to the channels, and the first OnSubscribed selects one through
 * ShowChannel. ShowChannel is the one place that refreshes the views, and it is reached from
 * toggles, new messages and Open. Update has to keep serving the client, and selectedChannelName
 * decides what is shown and where a message goes.
 */
#include "online/ChatUI.h"

#include <string_view>
#include <utility>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/text/EnumNames.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/CvsLoading.h"
#include "framework/LanguageManager.h"
#include "online/ChatChannelSelector.h"
#include "online/ChatMessageText.h"
#include "sdk/Util.h"

using engine::services::ChatChannel;
using engine::services::ChatDebugLevel;
using engine::services::ChatState;

namespace {

std::string LocalText(std::string_view key) {
  auto lm = LanguageManager::Instance();
  return lm ? lm->GetText(key) : std::string(key);
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* t = label.get()) t->SetText(std::move(text));
}

void SetShown(const engine::Ref<engine::RectTransform>& rect, bool shown) {
  if (engine::RectTransform* rt = rect.get()) rt->gameObject()->SetActive(shown);
}

bool Shown(const engine::Ref<engine::RectTransform>& rect) {
  return rect && rect->gameObject()->activeInHierarchy();
}

std::string MyUserId() {
  const MNData* data = MNData::ins.get();
  // Gives "0" without player data. ChatRecycleScroll::SetCell builds the id the same way to
  // recognise own messages, so the two must agree.
  return std::to_string(data ? data->GetUid() : 0);
}

// Blanks that may not break the one-line view.
std::string NoBreakSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == ' ') {
      // These two bytes are U+00A0 in UTF-8. It is one UTF-16 unit like the blank it replaces, so
      // the header positions in a packed message do not move.
      out += "\xC2\xA0";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void ChatUI::Awake() {
  ComponentSingleton<ChatUI>::Awake();
  const engine::Settings& settings = engine::Settings::Current();
  if (settings.Has("chat.history")) {
    HistoryLengthToFetch = static_cast<int32_t>(settings.GetInt("chat.history", kDefaultHistory));
  }
}

// ---- Opening and the connection

void ChatUI::InitChat() {
  SetShown(smallChatView, true);
  SetShown(mainChatView, false);
  // The settings are read once; a later InitChat reuses them.
  if (!chatAppSettings) chatAppSettings = ChatAppSettings{Zandrel::Util::ReadKey("ChatUI", "chatAppSettings")};
  if (chatAppSettings->AppIdChat.empty()) {
    Debug::LogError(
        "You need to set the chat app ID in the chat service's settings (sdk.ChatUI.chatAppSettings) in order "
        "to continue.");
  }
  Connect();
}

void ChatUI::Connect() {
  // A repeated call ends the old connection before its client is replaced.
  if (chatClient) chatClient->Disconnect();
  chatClient = engine::services::Services::Current().Get<engine::services::ChatService>().CreateClient(
      *this, engine::services::ChatProtocol::Udp);
  chatClient->MessageLimit = engine::services::ChatClient::kDefaultMessageLimit;
  chatClient->UseBackgroundWorkerForSending = true;
  const std::string appId = chatAppSettings ? chatAppSettings->AppIdChat : std::string();
  chatClient->Connect(appId, "1.0", MyUserId());
  // Blocks the screen until OnConnected or OnChatStateChange takes the blocker down.
  CvsLoading::SetActive(true);
  // An answer that is already in (no broker configured, an address refused at once) drops the blocker now
  // rather than a frame later.
  chatClient->Service();
}

void ChatUI::OnConnected() {
  CvsLoading::SetActive(false);
  // The names are built only while the list is empty, for example "EN_CH.1", "EN_CH.2" and so on.
  // A reconnect finds the list filled and joins the same channels.
  if (ChannelsToJoinOnConnect.empty()) {
    auto lm = LanguageManager::Instance();
    const std::string language = engine::text::EnumToString(lm ? lm->Language() : ::Language::EN);
    for (int32_t n = 1; n <= ChannelCnt; ++n) ChannelsToJoinOnConnect.push_back(language + "_CH." + std::to_string(n));
  }
  // A longer list is cut at ChannelCnt.
  for (size_t i = 0; i < ChannelsToJoinOnConnect.size() && i < static_cast<size_t>(ChannelCnt); ++i) {
    chatClient->Subscribe(ChannelsToJoinOnConnect[i], HistoryLengthToFetch, -1);
  }
  chatClient->SetOnlineStatus(engine::services::ChatUserStatus::Online);
}

void ChatUI::OnChatStateChange(ChatState state) {
  // Every state change drops the blocker, so a failed connection does not leave the screen
  // blocked.
  CvsLoading::SetActive(false);
  SetShown(onDisconnectedRect, state == ChatState::Disconnected);
  lastState = state;
}

void ChatUI::DebugReturn(ChatDebugLevel level, const std::string& message) {
  if (level == ChatDebugLevel::Error) Debug::LogError(message);
}

// ---- Channels

void ChatUI::OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) {
  (void)results;
  for (const std::string& name : channels) {
    if (ChannelToggleToInstantiate) AddChannelToggle(name);
  }
  // Only the first non-empty answer selects a channel; moved keeps later ones from pulling the
  // player away from the current channel. The toggles are added above, so ShowChannel can already
  // mark the right one.
  if (!moved && !channels.empty()) {
    ShowChannel(channels.front());
    moved = true;
  }
}

void ChatUI::AddChannelToggle(const std::string& channelName) {
  // A channel can be reported again after a reconnect; it keeps the toggle it has.
  if (channelToggles.count(channelName) > 0) return;
  engine::ui::Toggle* templ = ChannelToggleToInstantiate.get();
  // The template only tells where the clone goes: the clone itself is loaded from the prefab and
  // placed beside it.
  engine::Transform* parent = templ->transform()->parent();
  engine::SceneObject* clone =
      engine::Instantiate(engine::Resources::Load(kChannelTogglePrefab), parent ? parent->gameObject() : nullptr);
  if (!clone) return;
  clone->SetActive(true);
  if (auto* selector = clone->GetComponent<ChatChannelSelector>()) {
    selector->Channel = channelName;
    selector->Bind();
  }
  auto* toggle = clone->GetComponent<engine::ui::Toggle>();
  if (!toggle) {
    Debug::LogError("ChatUI: the channel toggle has no toggle");
    // A clone without a toggle is removed again and does not enter channelToggles.
    engine::Object::Destroy(clone);
    return;
  }
  channelToggles[channelName] = toggle;
}

void ChatUI::OnUnsubscribed(const std::vector<std::string>& channels) {
  for (const std::string& name : channels) {
    auto it = channelToggles.find(name);
    if (it == channelToggles.end()) continue;
    if (engine::ui::Toggle* toggle = it->second.get()) engine::Object::Destroy(toggle->gameObject());
    // The entry is erased before another channel is chosen, so begin() cannot return the one just
    // left.
    channelToggles.erase(it);
    if (name == selectedChannelName && !channelToggles.empty()) ShowChannel(channelToggles.begin()->first);
  }
}

void ChatUI::ShowChannel(const std::string& channelName) {
  if (channelName.empty() || !chatClient) return;
  const ChatChannel* channel = chatClient->TryGetChannel(channelName);
  if (!channel) return;
  // The notice appears only on a change of channel; otherwise each new message in the shown
  // channel would repeat it, since OnGetMessages comes through here too.
  if (channelName != selectedChannelName) {
    SetLabel(alertText, engine::text::Format(LocalText("ui_chat_state_connected"), channelName));
  }
  selectedChannelName = channelName;
  // The full list is reloaded only while it is visible; Open calls ShowChannel again to catch up.
  if (Shown(mainChatView)) chatScroll.UpdateView(channel);
  if (!channel->messages.empty()) {
    // The blanks are replaced before the message is split, which works because the header keeps
    // its length.
    const std::string last = NoBreakSpaces(channel->messages.back());
    SetLabel(smallText,
             engine::text::Format("{0} : {1}", engine::ui::Text::EscapeTags(ChatMessageText::NameOf(last)),
                                  engine::ui::Text::EscapeTags(ChatMessageText::TextOf(last))));
    engine::ui::Canvas::ForceUpdateCanvases();
  }
  for (auto& [name, ref] : channelToggles) {
    // Set without notifying, because the toggle's listener would call ShowChannel again.
    if (engine::ui::Toggle* toggle = ref.get()) toggle->SetIsOnWithoutNotify(name == selectedChannelName);
  }
}

void ChatUI::OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                           const std::vector<std::string>& messages) {
  (void)senders;
  (void)messages;
  // The arguments are not needed, since ShowChannel reads the channel kept by the client. Messages
  // for other channels change nothing on screen.
  if (channelName == selectedChannelName) ShowChannel(channelName);
}

// ---- Views

void ChatUI::Open() {
  SetShown(smallChatView, false);
  // The main view must be active before ShowChannel runs, because that fills the list only when
  // the view is shown.
  SetShown(mainChatView, true);
  if (!selectedChannelName.empty()) ShowChannel(selectedChannelName);
}

void ChatUI::Close() {
  SetShown(smallChatView, true);
  SetShown(mainChatView, false);
}

// ---- Sending

void ChatUI::OnClickSend() {
  engine::ui::InputField* field = InputFieldChat.get();
  if (!field) return;
  SendChatMessage(field->text());
  field->SetText("");
}

void ChatUI::OnEnterSend() {
  using engine::input::Input;
  using engine::input::KeyCode;
  // Sends only while one of the Enter keys is down; otherwise the typed text stays in the field.
  if (!Input::GetKey(KeyCode::Return) && !Input::GetKey(KeyCode::KeypadEnter)) return;
  OnClickSend();
}

void ChatUI::SendChatMessage(const std::string& text) {
  if (text.empty()) return;
  if (!chatClient || selectedChannelName.empty()) {
    Debug::LogWarning("ChatUI: no channel is selected; the message is not sent");
    return;
  }
  MNData* data = MNData::ins.get();
  const std::string nickname = data ? data->GetNickName() : std::string();
  // The sender's hero, level and nickname travel inside the message, and the receiving row is
  // drawn from them. Without player data they are 0, 0 and a name of padding only.
  const std::string packed = ChatMessageText::Pack(data ? data->GetHeroIdx() : 0, data ? data->GetRebirthLv() : 0,
                                                   nickname, text);
  chatClient->PublishMessage(selectedChannelName, packed, false);
}

// ---- Frames

void ChatUI::RunTips(float dt) {
  // State 0 shows the tip, 1 waits while it is visible and 2 waits with the label empty, then it
  // starts over. Falling through charges the current dt to the timer just set, so a new phase
  // starts counting in the same frame.
  switch (tipState) {
    case 0:
      SetLabel(alertText, LocalText("ui_chat_tip_1"));
      tipState = 1;
      timer = kTipShowSeconds;
      [[fallthrough]];
    case 1:
      timer -= dt;
      // A timer at exactly 0 counts as run out.
      if (timer > 0.0f) break;
      SetLabel(alertText, "");
      tipState = 2;
      timer = kTipPauseSeconds;
      [[fallthrough]];
    case 2:
      timer -= dt;
      if (timer <= 0.0f) tipState = 0;
      break;
    default:
      break;
  }
}

void ChatUI::Update() {
  RunTips(engine::Time::deltaTime());
  // The client is served every frame; the connection and message callbacks depend on it.
  if (chatClient) chatClient->Service();
}

void ChatUI::Shutdown() {
  // Reached from both OnApplicationQuit and OnDestroy, so it may run twice; the client object is
  // kept and only disconnected.
  if (chatClient) chatClient->Disconnect();
}

void ChatUI::OnDestroy() {
  Shutdown();
  // The list points at chatScroll, a member of this object, so it is detached before that member
  // goes away.
  if (chatScroll.scrollRect) chatScroll.scrollRect->SetDataSource(nullptr);
}

void ChatUI::OnApplicationQuit() { Shutdown(); }
