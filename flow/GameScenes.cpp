/*
 * Builds the intro and the lobby out of scene objects and registers the two builders with the
 * scene manager. The recurring pattern is to make an object, switch it off, add its controller,
 * fill in the references and switch it on, because adding a component to an active object wakes it
 * at once. Parts that need each other are passed on as pointers or found by name, so the order of
 * calls in BuildLobby counts: the pools and the HUD have to stand before the battle that looks
 * them up.
 */
#include "flow/GameScenes.h"

#include <memory>
#include <string>

#include "battle/effects/DamageText.h"
#include "battle/feedback/ExpGetPop.h"
#include "battle/feedback/Follower.h"
#include "battle/feedback/SpriteTarget.h"
#include "battle/units/BattleLayers.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/MNEntity.h"
#include "data/player/GameDataManager.h"
#include "data/player/MNData.h"
#include "data/player/UserDataConverter.h"
#include "data/spec/SpecDataManager.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/net/NetworkVerifier.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/CvsLoading.h"
#include "flow/DontDestroyObject.h"
#include "flow/IntroUI.h"
#include "flow/LobbyPopupManager.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "flow/MNUpdate.h"
#include "flow/PopupOfflineReward.h"
#include "flow/RandomTileSetting.h"
#include "flow/SceneParts.h"
#include "flow/StageParts.h"
#include "framework/CvsSimpleAleart.h"
#include "framework/LanguageManager.h"
#include "framework/MNHeroPool.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNObjectPool.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"
#include "framework/PooledObject.h"
#include "framework/Util.h"
#include "online/ChatUI.h"
#include "online/NetworkManager.h"
#include "online/PopupPvpEndResult.h"
#include "online/PopupPvpResult.h"
#include "screens/LobbyScreens.h"
#include "screens/PopupDayReward.h"
#include "screens/PopupGetCurrency.h"
#include "screens/PopupGetItem.h"
#include "screens/PopupGetPet.h"
#include "screens/PopupGetRelics.h"
#include "screens/PopupGetSkill.h"
#include "sdk/IDPConnector.h"
#include "sdk/IRVManager.h"
#include "sdk/MNAppEvent.h"
#include "sdk/OfferwallManager.h"
#include "ui_kit/PopupQuestion.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::scenes {

namespace {

using engine::SceneObject;
using engine::Vector2;

// Types run from 0 to 14. BuildBattle makes one map for each, so a map's index in _tileSettingList
// equals its type.
constexpr int32_t kStageTypes = 15;
// The three map counts are per map: with 15 maps, FillMap is asked for 300 tiles, 90 decorations
// and 60 spawn points in all.
constexpr int32_t kMapTiles = 20;
constexpr int32_t kMapDecorations = 6;
constexpr int32_t kMapSpawnPoints = 4;
constexpr int64_t kHeroDamage = 120;
constexpr int64_t kHeroHp = 3000;
constexpr int64_t kHeroHpSpd = 30;

template <class T>
T* Manager(SceneObject* root, const char* name) {
  return SceneObject::Create(name, root)->AddComponent<T>();
}

// The persistent root with the shared managers; nothing when a root is registered already (its copy
// took itself out).
void BuildPersistentRoot() {
  SceneObject* root = SceneObject::Create("DontDestroyObject");
  root->AddComponent<DontDestroyObject>();
  // AddComponent has already run DontDestroyObject::Awake, which switches a surplus root off, so
  // an inactive root here means that another one is registered. Going on would build a second set
  // of managers under an object that is about to be destroyed.
  if (!root->activeSelf()) return;
  Manager<LanguageManager>(root, "LanguageManager");
  Manager<NetworkManager>(root, "NetworkManager");
  Manager<SpecDataManager>(root, "SpecDataManager");
  Manager<GameDataManager>(root, "GameDataManager");
  Manager<MNData>(root, "MNData");
  Manager<MNAppEvent>(root, "MNAppEvent");
  Manager<OfferwallManager>(root, "OfferwallManager");
  auto* verify = Manager<IRVManager>(root, "IRVManager");
  verify->reachabilityVerifier = Manager<engine::net::NetworkVerifier>(root, "ReachabilityVerifier");
}

// The quit question: a panel with its texts and a confirm and a cancel button, hidden.
PopupQuestion* BuildQuitPanel(SceneObject* canvas) {
  SceneObject* panel = MakePanel("PopupQuit", canvas, Vector2(800.0f, 500.0f));
  // Off before PopupQuestion is added, so the component wakes only when the panel is first opened,
  // with both texts already set.
  panel->SetActive(false);
  auto* question = panel->AddComponent<PopupQuestion>();
  question->_txtTitle = MakeLabel("TxtTitle", panel, Vector2(0.0f, 180.0f));
  question->_txtDesc = MakeLabel("TxtDesc", panel, Vector2(0.0f, 60.0f));
  // Both handlers hold an engine::Ref instead of a raw pointer. It reads null once its object is
  // destroyed, so a click that arrives later does nothing.
  engine::Ref<PopupQuestion> ref(question);
  MakeButton("BtnConfirm", panel, Vector2(-180.0f, -160.0f), "OK")->onClick.Add([ref] {
    if (PopupQuestion* q = ref.get()) q->OnClickBtn();
  });
  engine::Ref<SceneObject> panelRef(panel);
  MakeButton("BtnCancel", panel, Vector2(180.0f, -160.0f), "Cancel")->onClick.Add([panelRef] {
    if (SceneObject* p = panelRef.get()) p->SetActive(false);
  });
  return question;
}

// The button must have a child named "Text" that carries the label: the child is used at once,
// without a null check.
engine::ui::Text* Caption(engine::ui::Button* button) {
  return button->gameObject()->FindChild("Text")->GetComponent<engine::ui::Text>();
}

void BuildIntroCanvas() {
  SceneObject* canvas = MakeCanvas("IntroCanvas");
  // The references are set before the controller wakes.
  canvas->SetActive(false);
  auto* intro = canvas->AddComponent<IntroUI>();
  engine::Ref<IntroUI> ref(intro);

  intro->subTitleText = MakeLabel("TxtSubTitle", canvas, Vector2(0.0f, 300.0f));
  intro->guideText = MakeLabel("TxtGuide", canvas, Vector2(0.0f, -300.0f));
  intro->versionText = MakeLabel("TxtVersion", canvas, Vector2(0.0f, -900.0f));

  engine::ui::Button* start = MakeButton("BtnStart", canvas, Vector2(0.0f, -600.0f), "START");
  start->onClick.Add([ref] {
    if (IntroUI* i = ref.get()) i->OnClickMoveToNext();
  });
  intro->startButtonObj = start->gameObject();
  intro->startBtnText = Caption(start);
  engine::ui::Button* guest = MakeButton("BtnGuest", canvas, Vector2(0.0f, -480.0f), "");
  guest->onClick.Add([ref] {
    if (IntroUI* i = ref.get()) i->OnClickGuestLogin();
  });
  intro->guestLoginButtonObj = guest->gameObject();
  intro->guestBtnText = Caption(guest);
  // Sits at (0, -600), exactly where BtnStart is, so the two cover each other if both are shown.
  engine::ui::Button* google = MakeButton("BtnGoogle", canvas, Vector2(0.0f, -600.0f), "");
  google->onClick.Add([ref] {
    if (IntroUI* i = ref.get()) i->OnClickSocialLogin();
  });
  intro->googleLoginButtonObj = google->gameObject();
  intro->googleBtnText = Caption(google);
  engine::ui::Button* apple = MakeButton("BtnApple", canvas, Vector2(0.0f, -720.0f), "");
  intro->appleLoginButtonObj = apple->gameObject();
  intro->appleBtnText = Caption(apple);
  intro->popupQuit = BuildQuitPanel(canvas);
  auto* converter = SceneObject::Create("UserDataConverter", canvas)->AddComponent<UserDataConverter>();
  // Evaluated at each call, not when the scene is built, so a sign-in that happens later counts.
  // Having no provider counts as being a guest, like a provider of the guest type; any other type
  // gives false.
  converter->isGuestSignIn = [] {
    Zandrel::IIdProvider* provider = Zandrel::IDPConnector::Instance().IDP();
    return !provider || provider->GetIDPType() == Zandrel::IDPType::guest;
  };
  intro->converter = converter;
  canvas->SetActive(true);
}

// A null clip name gives a silent source: no clip, no looping and no start on waking. With a name,
// the clip folder is put in front of it, so "bgm_boss" is loaded as kClipFolder + "bgm_boss".
engine::audio::AudioSource* MakeSource(SceneObject* parent, const char* name, const char* clip) {
  auto* source = SceneObject::Create(name, parent)->AddComponent<engine::audio::AudioSource>();
  if (clip) {
    source->SetClip(engine::audio::AudioClips::Load(std::string(MNSound::kClipFolder) + clip));
    source->loop = true;
  }
  // Depends on the clip the source holds, not on the name asked for: if loading gives none, the
  // source does not try to play on waking.
  source->playOnAwake = source->clip() != nullptr;
  return source;
}

void BuildSound() {
  SceneObject* obj = SceneObject::Create("MNSound");
  // Keeps MNSound and the sources under it asleep until all four references are set; on an active
  // object MNSound would wake before the first source exists.
  obj->SetActive(false);
  auto* sound = obj->AddComponent<MNSound>();
  sound->_cloneAudio = MakeSource(obj, "Eff", nullptr);
  sound->_cloneBGM = MakeSource(obj, "Bgm", "bgm_ingame");
  sound->_cloneBossBGM = MakeSource(obj, "BossBgm", "bgm_boss");
  sound->_cloneCowBGM = MakeSource(obj, "CowBgm", "bgm_cow");
  obj->SetActive(true);
}

void BuildPools() {
  CvsSimpleAleart::RegisterPrefab();
  DamageText::RegisterPrefab();
  SceneObject* objects = SceneObject::Create("ObjectPool");
  objects->SetActive(false);
  // Damage numbers: as many copies as can run at once, so a fight never grows the pool.
  objects->AddComponent<MNObjectPool>(MNPool::Entries{
      std::make_shared<PooledObject>(CvsSimpleAleart::kPoolKey, "", 1),
      std::make_shared<PooledObject>(std::string(DamageText::kPoolKey), "", kelvaris::Util::DAMAGE_TEXT_CNT_MAX + 1)});
  objects->SetActive(true);
  // The monster and hero pools are added to active objects without entries, so they wake before
  // FillBattlePools gives them their kinds. The object pool wakes with its two entries and is
  // extended there.
  auto* monsters = SceneObject::Create("MonsterPool")->AddComponent<MNMonsterPool>();
  auto* heroes = SceneObject::Create("HeroPool")->AddComponent<MNHeroPool>();
  FillBattlePools(*objects->GetComponent<MNObjectPool>(), *monsters, *heroes);
}

// The object is off before T is added, so T does not wake here but on its first activation. Code
// that needs the panel earlier has to use the returned pointer and cannot count on anything T does
// in Awake.
template <class T>
T* MakeHiddenPanel(const char* name, SceneObject* canvas) {
  SceneObject* obj = SceneObject::CreateUI(name, canvas);
  obj->SetActive(false);
  return obj->AddComponent<T>();
}

// The five reward popups, hidden until their screens open them, published by LobbyPopupManager.
SceneObject* BuildRewardPopups() {
  SceneObject* canvas = MakeCanvas("LobbyPopups");
  SceneObject* obj = SceneObject::Create("LobbyPopupManager", canvas);
  obj->SetActive(false);
  auto* manager = obj->AddComponent<LobbyPopupManager>();
  manager->popupGetItem = MakeHiddenPanel<PopupGetItem>("PopupGetItem", canvas);
  manager->popupGetPet = MakeHiddenPanel<PopupGetPet>("PopupGetPet", canvas);
  manager->popupGetRelics = MakeHiddenPanel<PopupGetRelics>("PopupGetRelics", canvas);
  manager->popupGetCurrency = MakeHiddenPanel<PopupGetCurrency>("PopupGetCurrency", canvas);
  manager->popupGetSkill = MakeHiddenPanel<PopupGetSkill>("PopupGetSkill", canvas);
  // The manager wakes with all five popups set, while the popups stay asleep: they hang under the
  // canvas, not under this object, so switching it on does not touch them.
  obj->SetActive(true);
  // The canvas doubles as the parent of the panels that BuildTimer and BuildBattle add.
  return canvas;
}

// The blocker's canvas with a full-screen image; it stays asleep until the stage controller wakes it.
CvsLoading* BuildLoadingBlocker() {
  SceneObject* obj = MakeCanvas("CvsLoading");
  obj->SetActive(false);
  SceneObject* block = SceneObject::CreateUI("ImgBlock", obj);
  // Anchors in the parent's two opposite corners with a zero size delta make the image exactly as
  // large as its parent: 1080 by 1920 on a canvas of 1080 by 1920.
  block->rectTransform()->SetAnchorMin(Vector2(0.0f, 0.0f));
  block->rectTransform()->SetAnchorMax(Vector2(1.0f, 1.0f));
  block->rectTransform()->SetSizeDelta(Vector2(0.0f, 0.0f));
  block->AddComponent<engine::ui::Image>();
  auto* loading = obj->AddComponent<CvsLoading>();
  loading->_goRoot = obj;
  return loading;
}


// The time keeper with both cameras, the power-saving screen and its three panels (hidden).
void BuildTimer(engine::render::Camera* battleCamera, SceneObject* popups) {
  SceneObject* obj = SceneObject::Create("MNTimer");
  obj->SetActive(false);
  auto* timer = obj->AddComponent<MNTimer>();
  timer->_camInGame = battleCamera;
  // The lookup needs the HUD built and its camera active, since Find skips inactive objects.
  // Without one, _camUi stays unset and the rest of the timer is still built.
  if (SceneObject* hudCamera = SceneObject::Find("UICamera")) {
    timer->_camUi = hudCamera->GetComponent<engine::render::Camera>();
  }
  timer->_popupDayReward = MakeHiddenPanel<PopupDayReward>("PopupDayReward", popups);
  SceneObject* offline = FadePanel("PopupOfflineReward", popups, Vector2(800.0f, 600.0f))->gameObject();
  auto* offlineReward = offline->AddComponent<PopupOfflineReward>();
  offlineReward->_txtCnt = MakeLabel("TxtCnt", offline, Vector2(0.0f, 0.0f));
  timer->_popupOfflineReward = offlineReward;
  timer->_popupPvpEndResult = MakeHiddenPanel<PopupPvpEndResult>("PopupPvpEndResult", popups);
  SceneObject* safeMode = MakeCanvas("SafeModeCvs");
  safeMode->SetActive(false);
  timer->_goSafeModeCvs = safeMode;
  timer->_txtSafeModeStage = MakeLabel("TxtSafeModeStage", safeMode, Vector2(0.0f, 0.0f));
  obj->SetActive(true);
}

// The player's hero, on the first hero's clips until its stage sets the hero's own. Its base stats are what
// a new player fights the first stages with; upgrades, items, wings and relics add to them.
HeroEntity* BuildHero() {
  SceneObject* root = SceneObject::Create("Hero");
  BuildUnitParts(*root, {.skeleton = "hero_0"});
  // Off before HeroEntity is added, so that its Awake sees the team, the type and the base stats
  // set below instead of defaults.
  root->SetActive(false);
  auto* hero = root->AddComponent<HeroEntity>();
  hero->_teamType = eTeamType::My;
  hero->_unitType = eUnitType::Hero;
  hero->_stats._damage = kHeroDamage;
  hero->_stats._hpMax = kHeroHp;
  hero->_stats._hp = kHeroHp;
  hero->_stats._hpSpd = kHeroHpSpd;
  hero->_stats._moveSpeed = 2.5f;
  hero->_stats._atkSpeed = 1.5f;
  hero->_stats._criticalPer = 5.0f;
  root->SetActive(true);
  return hero;
}

// The battle: unit registry and driver, the target marker, the hero and the camera following it, one map
// per stage type (inactive) and the stage controller, woken last with every reference set.
void BuildBattle(CvsLoading* loading, SceneObject* popups) {
  SceneObject::Create("MNEntity")->AddComponent<MNEntity>();
  SceneObject::Create("MNUpdate")->AddComponent<MNUpdate>();
  SceneObject* marker = SceneObject::Create("SpriteTarget");
  marker->SetActive(false);
  SceneObject* shown = SceneObject::Create("Marker", marker);
  // The marker shown is a child, so hiding it leaves SpriteTarget's own object active.
  marker->AddComponent<SpriteTarget>()->_goRoot = shown;
  marker->SetActive(true);

  HeroEntity* hero = BuildHero();
  SceneObject* cameraObj = SceneObject::Create("InGameCamera");
  auto* camera = cameraObj->AddComponent<engine::render::Camera>();
  auto* follower = cameraObj->AddComponent<Follower>();
  follower->playerObject = hero->gameObject();
  BuildTimer(camera, popups);

  SceneObject* obj = SceneObject::Create("MNGame");
  obj->SetActive(false);
  auto* game = obj->AddComponent<MNGame>();
  for (int32_t type = 0; type < kStageTypes; ++type) {
    SceneObject* mapObj = SceneObject::Create("Map" + std::to_string(type));
    // The maps stay off here: at type 3, for example, Map3 is made, filled and stored at index 3
    // without RandomTileSetting having woken.
    mapObj->SetActive(false);
    auto* map = mapObj->AddComponent<RandomTileSetting>();
    FillMap(*map, kMapTiles, kMapDecorations, kMapSpawnPoints, hero->transform());
    game->_tileSettingList.emplace_back(map);
  }
  // The map of type 0 is the starting choice; front() needs a non-empty list, so kStageTypes must
  // be at least 1.
  game->_tileSetting = game->_tileSettingList.front();
  game->_heroEntity = hero;
  game->_hero = hero->gameObject();
  game->_camFollower = follower;
  game->_cvsLoading = loading;
  // BuildPools must have run, and the pool's object must be active to be found: the result is used
  // without a null check.
  game->_heroPool = SceneObject::Find("HeroPool")->GetComponent<MNHeroPool>();
  // A missing HUD is tolerated: the stage controller is then left without a wave text.
  if (SceneObject* hud = SceneObject::Find("CvsInGame"))
    game->_txtWave = MakeLabel("TxtWave", hud, Vector2(0.0f, 800.0f));
  game->_popupPvpResult = MakeHiddenPanel<PopupPvpResult>("PopupPvpResult", popups);
  obj->SetActive(true);
}

}  // namespace

void Register() {
  engine::SceneManager::Register(kIntro, BuildIntro);
  engine::SceneManager::Register(kLobby, BuildLobby);
}

void BuildIntro() {
  // The root comes first, because IntroUI wakes at the end of BuildIntroCanvas and the managers,
  // new or kept from an earlier load, then already stand.
  BuildPersistentRoot();
  BuildIntroCanvas();
}

void BuildLobby() {
  BattleLayers::SetCollisionMatrix();
  SceneObject::Create("MNRes")->AddComponent<MNRes>()->LoadContentValues();
  BuildPools();
  BuildSound();
  SceneObject* popups = BuildRewardPopups();
  CvsLoading* loading = BuildLoadingBlocker();
  BuildHud();
  ExpGetPop::RegisterPrefab();
  screens::BuildLobbyScreens();
  ChatUI::Build();
  // Last, because it finds "HeroPool", "UICamera" and "CvsInGame" by name and ends by waking
  // MNGame, with the rest of the lobby in place.
  BuildBattle(loading, popups);
}

}  // namespace kelvaris::scenes
