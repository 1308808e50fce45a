/*
 * Copies the lobby component's popup references into the popup classes' static Instance fields
 * when the component wakes, and logs a warning with the name of a field that was not set.
 */
#include "flow/LobbyPopupManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "screens/PopupGetCurrency.h"
#include "screens/PopupGetItem.h"
#include "screens/PopupGetPet.h"
#include "screens/PopupGetRelics.h"
#include "screens/PopupGetSkill.h"

namespace {

template <class T>
void Publish(engine::Ref<T>& instance, const engine::Ref<T>& field, const char* name) {
  // Assigned before the check, so an empty field also clears an Instance left by an earlier lobby.
  instance = field;
  if (!field) Debug::LogWarning(std::string("LobbyPopupManager: ") + name + " is not set; its Instance stays null");
}

}  // namespace

void LobbyPopupManager::Awake() {
  Publish(PopupGetItem::Instance, popupGetItem, "popupGetItem");
  Publish(PopupGetPet::Instance, popupGetPet, "popupGetPet");
  Publish(PopupGetRelics::Instance, popupGetRelics, "popupGetRelics");
  Publish(PopupGetCurrency::Instance, popupGetCurrency, "popupGetCurrency");
  Publish(PopupGetSkill::Instance, popupGetSkill, "popupGetSkill");
}
