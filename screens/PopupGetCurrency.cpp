/*
 * Shows a short notice for a currency reward: title, icon and amount, hidden again by a timer. A
 * table links each supported reward type to its title text and to the panel member holding its
 * icon, and Show looks the type up there. Since the panel object is reused, every showing first
 * clears the icons left by the one before.
 */
#include "screens/PopupGetCurrency.h"

#include <array>
#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/LanguageID.h"
#include "framework/LanguageManager.h"

namespace {

using Icon = engine::Ref<engine::SceneObject> PopupGetCurrency::*;

// The icon is a pointer to member, so the constant table can name a field without having a panel.
struct CurrencyNotice {
  RewardType type;
  LanguageID title;
  Icon icon;
};

// Both loops in Show run over this table: a currency added here gets its icon hidden and shown
// without other changes.
constexpr std::array kNotices{
    CurrencyNotice{RewardType::GOLD, LanguageID::local_32, &PopupGetCurrency::goldIcon},
    CurrencyNotice{RewardType::JEWEL, LanguageID::local_31, &PopupGetCurrency::jewelIcon},
    CurrencyNotice{RewardType::RB_STONE, LanguageID::local_105, &PopupGetCurrency::rbStoneIcon},
    CurrencyNotice{RewardType::PET_STONE, LanguageID::local_213, &PopupGetCurrency::petStoneIcon},
    CurrencyNotice{RewardType::ENHANCE_SCROLL, LanguageID::local_397, &PopupGetCurrency::scrollIcon},
    CurrencyNotice{RewardType::PVP_TICKET, LanguageID::local_398, &PopupGetCurrency::pvpTicketIcon},
    CurrencyNotice{RewardType::EVENT_TOKEN, LanguageID::local_399, &PopupGetCurrency::eventTokenIcon},
};

}  // namespace

void PopupGetCurrency::Show(RewardType rewardType, int32_t amount) {
  gameObject()->SetActive(true);
  for (const CurrencyNotice& notice : kNotices) {
    // Icons that are not set are skipped.
    if (const auto& icon = this->*notice.icon) icon->SetActive(false);
  }
  auto language = LanguageManager::Instance();
  const std::string amountText = "x" + std::to_string(amount);
  // Stays null for a type outside the table; the amount is written and the timer started even
  // then.
  const CurrencyNotice* found = nullptr;
  for (const CurrencyNotice& notice : kNotices) {
    if (notice.type == rewardType) {
      found = &notice;
      break;
    }
  }
  if (found) {
    if (language) {
      language->SetText(title.get(), found->title);
    } else {
      Debug::LogWarning("PopupGetCurrency: no language manager for the title");
    }
    if (const auto& icon = this->*found->icon) icon->SetActive(true);
  } else {
    Debug::LogWarning("PopupGetCurrency: reward type " + std::to_string(static_cast<int32_t>(rewardType)) +
                      " is no currency; the title stays and no icon shows");
  }
  if (language) {
    language->SetText(count.get(), amountText);
  } else if (auto* label = count.get()) {
    label->SetText(amountText);
  }
  // Each showing closes the panel at its own time, also when a later one is still showing.
  engine::Ref<engine::SceneObject> panel(gameObject());
  // The callback holds a reference and tests it, so it does nothing if the panel is gone when the
  // time is up.
  engine::tween::NewSequence().SetTarget(gameObject()).InsertCallback(kShowSeconds, [panel] {
    if (engine::SceneObject* obj = panel.get()) obj->SetActive(false);
  });
}
