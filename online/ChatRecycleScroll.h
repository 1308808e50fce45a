#pragma once
// The full chat view's list source: the shown channel's messages, unpacked row by row.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RecyclableScrollRect.h"

class ChatBoxElement;
namespace engine::services {
struct ChatChannel;
}

class ChatRecycleScroll : public engine::ui::IRecyclableScrollRectDataSource {
 public:
  std::vector<std::string> samples;
  engine::Ref<engine::ui::RecyclableScrollRect> scrollRect;
  std::vector<engine::Ref<ChatBoxElement>> chatBoxElementList;
  // The shown channel's name ("" before the first UpdateView).
  std::string currentChatChannel;

  ~ChatRecycleScroll() override;

  void InitializeRecyclableRect() {}
  void Clear() {}
  // Takes the channel's messages and senders and reloads the list.
  void UpdateView(const engine::services::ChatChannel* channel);
  int GetItemCount() override { return static_cast<int>(samples.size()); }
  void SetCell(engine::ui::ICell* cell, int index) override;

  const std::vector<std::string>& senders() const { return senders_; }

 private:
  std::vector<std::string> senders_;
};
