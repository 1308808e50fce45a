#include "flow/IntroUI.h"

#include <utility>

#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "flow/Scene.h"
#include "flow/SceneManager.h"
#include "flow/WhileAlive.h"
#include "framework/MNSound.h"
#include "framework/Run.h"
#include "sdk/MNAppEvent.h"
#include "ui_kit/PopupQuestion.h"
#include "ui_kit/UEPopup.h"

namespace {

// Best waves up to this count as a new player: the first guide quest with a starter item.
constexpr int32_t kNewPlayerBestWave = 10;
// The first of the repeating daily kill quests.
constexpr int32_t kDailyKillQuestStep = 9;

}  // namespace

void IntroUI::Awake() {
  if (PopupQuestion* quit = popupQuit.get()) quit->OnClickConfirm = [] { engine::Application::Quit(); };
}

void IntroUI::Update() {
  if (UEPopup::HasPopup() || !engine::input::Input::GetKeyDown(engine::input::KeyCode::Escape)) return;
  if (PopupQuestion* quit = popupQuit.get()) quit->gameObject()->SetActive(true);
}

void IntroUI::OnClickMoveToNext() {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound("click", 1.5f);
  MoveToGame();
}

void IntroUI::MoveToGame() {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("IntroUI: no player data to enter the game with");
    return;
  }
  data->InitIap();
  if (MNAppEvent* events = MNAppEvent::ins.get()) events->StartEvent();
  if (data->userData.questStep == 0) {
    if (data->GetBestWave() <= kNewPlayerBestWave) {
      data->NextQuestStep();
      data->CreateRandomItem(false, false, -1);
      data->SaveUserItemDataLocal();
    } else {
      data->userData.questStep = kDailyKillQuestStep;
    }
    data->SaveUserDataLocal();
  }
  SS::SceneManager::MoveScene(Scene::Lobby, true);
}

std::shared_ptr<Run> IntroUI::After(float delay, std::function<void()> action) {
  return Run::After(delay, kelvaris::flow::WhileAlive(this, std::move(action)));
}
