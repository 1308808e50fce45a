// The lobby's popup registry publishes the scene's reward popups.
#include "flow/LobbyPopupManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "screens/PopupGetCurrency.h"
#include "screens/PopupGetItem.h"
#include "screens/PopupGetPet.h"
#include "screens/PopupGetRelics.h"
#include "screens/PopupGetSkill.h"

namespace {

using engine::SceneObject;

// Plain pointers that own nothing: the scene owns the popups, so a set must not be dereferenced
// after its scene is destroyed.
struct Popups {
  PopupGetItem* item = nullptr;
  PopupGetPet* pet = nullptr;
  PopupGetRelics* relics = nullptr;
  PopupGetCurrency* currency = nullptr;
  PopupGetSkill* skill = nullptr;
};

// The lobby's popups, a registry wired to them (the pet field left empty when asked), then woken.
Popups BuildLobby(SceneObject* scene, bool withPet) {
  Popups p;
  p.item = SceneObject::CreateUI("PopupGetItem", scene)->AddComponent<PopupGetItem>();
  // With withPet false both the manager's field and the expected value are null, so
  // ExpectPublished then asks for a null Instance.
  p.pet = withPet ? SceneObject::CreateUI("PopupGetPet", scene)->AddComponent<PopupGetPet>() : nullptr;
  p.relics = SceneObject::CreateUI("PopupGetRelics", scene)->AddComponent<PopupGetRelics>();
  p.currency = SceneObject::CreateUI("PopupGetCurrency", scene)->AddComponent<PopupGetCurrency>();
  p.skill = SceneObject::CreateUI("PopupGetSkill", scene)->AddComponent<PopupGetSkill>();
  SceneObject* go = SceneObject::Create("LobbyPopupManager", scene);
  // The object is switched off before the component is added, which holds Awake back until
  // SetActive(true) below. Otherwise Awake would publish the fields while they are still empty.
  go->SetActive(false);
  auto* manager = go->AddComponent<LobbyPopupManager>();
  manager->popupGetItem = p.item;
  manager->popupGetPet = p.pet;
  manager->popupGetRelics = p.relics;
  manager->popupGetCurrency = p.currency;
  manager->popupGetSkill = p.skill;
  go->SetActive(true);
  return p;
}

// Compares addresses, so a popup of the right class from another lobby fails too.
void ExpectPublished(const Popups& p) {
  EXPECT_EQ(PopupGetItem::Instance.get(), p.item);
  EXPECT_EQ(PopupGetPet::Instance.get(), p.pet);
  EXPECT_EQ(PopupGetRelics::Instance.get(), p.relics);
  EXPECT_EQ(PopupGetCurrency::Instance.get(), p.currency);
  EXPECT_EQ(PopupGetSkill::Instance.get(), p.skill);
}

TEST(LobbyPopupManagerTest, EachLobbyPublishesItsOwnPopups) {
  // Declared before the engine, so it is destroyed after it.
  engine::LogCapture log;
  engine::Engine eng;
  SceneObject* first = SceneObject::Create("Lobby");
  const Popups a = BuildLobby(first, true);
  ExpectPublished(a);
  // A complete lobby logs no warning, so the total of 1 at the end can only come from the second
  // lobby.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);

  // The scene goes and a new one comes, its pet popup missing: that Instance stays null, with a warning.
  engine::Object::DestroyImmediate(first);
  // Nothing resets the field by hand: the reference itself reads as null once its popup is
  // destroyed with the scene.
  EXPECT_EQ(PopupGetItem::Instance.get(), nullptr);
  const Popups b = BuildLobby(SceneObject::Create("Lobby"), false);
  ExpectPublished(b);
  EXPECT_EQ(log.Count("popupGetPet is not set"), 1);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
}

}  // namespace
