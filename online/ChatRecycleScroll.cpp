/*
 * Supplies the rows of the full chat list from its own copy of a channel. UpdateView copies
 * messages and senders, makes this object the list's source and reloads; the list then asks for
 * the count and has SetCell unpack one message per row.
 */
#include "online/ChatRecycleScroll.h"

#include "data/player/MNData.h"
#include "engine/services/ChatClient.h"
#include "framework/IndexGuard.h"
#include "online/ChatBoxElement.h"
#include "online/ChatMessageText.h"

ChatRecycleScroll::~ChatRecycleScroll() {
  // The list must not keep a pointer to a destroyed source, but a source set by someone else since
  // is left alone.
  if (engine::ui::RecyclableScrollRect* list = scrollRect.get()) {
    if (list->dataSource() == this) list->SetDataSource(nullptr);
  }
}

void ChatRecycleScroll::UpdateView(const engine::services::ChatChannel* channel) {
  currentChatChannel = channel ? channel->name : std::string();
  // A null channel clears the name but keeps the rows already held.
  if (channel) {
    samples = channel->messages;
    senders_ = channel->senders;
  }
  engine::ui::RecyclableScrollRect* list = scrollRect.get();
  if (!list) return;
  list->SetEnabled(true);
  list->SetDataSource(this);
  list->ReloadData();
}

void ChatRecycleScroll::SetCell(engine::ui::ICell* cell, int index) {
  auto* row = dynamic_cast<ChatBoxElement*>(cell);
  if (!row || index < 0 || static_cast<size_t>(index) >= samples.size()) return;
  const ChatMessageText message = ChatMessageText::Unpack(samples[static_cast<size_t>(index)]);
  // A missing sender becomes "", which equals no user id, so the row is shown as another player's.
  const std::string sender = static_cast<size_t>(index) < senders_.size() ? senders_[static_cast<size_t>(index)] : "";
  const MNData* data = MNData::ins.get();
  const bool mine = std::to_string(data ? data->GetUid() : 0) == sender;
  row->SetContent(sender, message.text, mine, kelvaris::IndexGuard::Hero(message.hero), message.level, message.name);
}
