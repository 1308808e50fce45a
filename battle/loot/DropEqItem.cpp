/*
 * Runs one equipment icon as either of two variants that share Init, EndRest and EndFx. Init shows
 * the picture and schedules the grade glow and the end of the rest; EndRest then starts the flight
 * of a HUD icon, or lands a world icon and sets up a HUD icon in its place. _live guards the
 * landing and _update marks the flight, so a resting world icon is live without flying.
 */
#include "battle/loot/DropEqItem.h"

#include <utility>

#include "battle/loot/LootFlight.h"
#include "data/player/SSItemData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "flow/CvsInGame.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"

namespace {

constexpr const char* kGoalFx = "Ui_CoinGoal";
constexpr const char* kDropSound = "kv_sfx_ingame_item_drop";

// Switches on the object at index on and the others off. With -1, or an index past the end, no
// index matches and all go off.
void SetAll(std::vector<engine::Ref<engine::SceneObject>>& objects, int32_t on) {
  for (size_t i = 0; i < objects.size(); ++i) {
    if (engine::SceneObject* o = objects[i].get()) o->SetActive(static_cast<int64_t>(i) == on);
  }
}

}  // namespace

void DropEqItem::Awake() { Cache(); }

void DropEqItem::Cache() {
  // An empty name marks the first call; _isUI is read just then, so changing it later affects
  // neither name nor rest.
  if (_objName.empty()) {
    _objName = _isUI ? kUiPoolName : kWorldPoolName;
    _delay = _isUI ? 0.0f : kWorldRest;
  }
  LootFlight::Cache(*this, _transform, _timeOutId, _objName);
}

void DropEqItem::ShowGrade(int32_t grade, bool glow, bool line) {
  if (glow) SetAll(_goFxGrade, grade);
  if (line) SetAll(_goFxGradeLine, grade);
}

void DropEqItem::Init(engine::Vector3 pos, std::shared_ptr<SSItemData> item) {
  Cache();
  if (!item) {
    Debug::LogError(_objName + ": no item to show; the icon goes back to its pool");
    gameObject()->SetActive(false);
    LootFlight::ReturnToPool(_objName, gameObject());
    return;
  }
  _live = true;
  _update = false;
  // A reused piece may still show the grade of its last item, so all is cleared until the glow
  // delay has passed.
  ShowGrade(-1, true, true);
  const int32_t grade = item->grade;
  LootFlight::After(*this, kGlowDelay, "", [this, grade] { ShowGrade(grade, true, true); });

  if (MNRes* res = MNRes::ins.get()) {
    engine::render::SpritePtr icon = res->GetItemIcon(*item);
    if (auto* image = _imgEqItem.get()) image->SetSprite(icon);
    if (auto* sprite = _sprRender.get()) sprite->SetSprite(icon);
  }

  if (_isUI) {
    if (CvsInven* menu = CvsInven::ins.get()) {
      gameObject()->SetParent(menu->gameObject());
    } else {
      Debug::LogWarning(_objName + ": no menu canvas to fly over");
    }
    // Set after the change of parent, so that position and scale hold under the menu canvas.
    _transform->SetPosition(pos);
    _transform->SetLocalScale(engine::Vector3::one());
  }

  // The item is moved into this callback, so nothing below may use it. The HUD variant's rest is
  // 0, so its outline is cleared before the glow callback at 0.1 s shows it.
  LootFlight::After(*this, _delay, "", [this, pos, item = std::move(item)] { EndRest(pos, item); });
  LootFlight::StartTilt(*_transform);
}

void DropEqItem::EndRest(engine::Vector3 pos, std::shared_ptr<SSItemData> item) {
  ShowGrade(-1, false, true);
  if (_isUI) {
    _update = true;
    // The time-out is counted from the start of the flight, not from Init, and carries an id so
    // that an arrival can cancel it.
    LootFlight::After(*this, _duration, _timeOutId, [this] { EndFx(); });
    return;
  }
  // Where the world icon is now, taken before it goes back to the pool under another parent.
  const engine::Vector3 worldPos = _transform->position();
  // Lands the world icon before the HUD icon is spawned. pos and item are this call's own copies,
  // so they outlast its return to the pool.
  EndFx();
  engine::SceneObject* ui = kelvaris::Util::StartFX(pos, engine::Vector3::one(), kUiPoolName, 1, nullptr);
  DropEqItem* icon = ui ? ui->GetComponent<DropEqItem>() : nullptr;
  if (!icon) {
    Debug::LogError(std::string(kUiPoolName) + ": no HUD icon to hand the drop over to");
    if (ui) LootFlight::ReturnToPool(kUiPoolName, ui);
    return;
  }
  icon->Init(LootFlight::BattleToHud(worldPos, pos), std::move(item));
}

void DropEqItem::Update() {
  // The piece itself turns toward its goal, so the picture's world rotation is reset each frame to
  // keep it upright.
  if (engine::Transform* root = _tsRoot.get()) root->SetRotation(engine::Quaternion::identity());
  if (_update &&
      LootFlight::Fly(*_transform, &CvsInGame::_tsEqBtn, _angle, _moveSpeed, LootFlight::kEqArrivalDistance)) {
    EndFx();
  }
}

void DropEqItem::EndFx() {
  // _live is tested rather than _update, because the world variant lands without ever having
  // flown.
  if (!_live) return;
  _live = false;
  _update = false;
  engine::tween::Kill(_timeOutId);
  gameObject()->SetActive(false);
  LootFlight::ReturnToPool(_objName, gameObject());
  if (!_isUI) return;
  if (engine::Transform* button = LootFlight::HudTarget(&CvsInGame::_tsEqBtn)) {
    engine::Transform* parent = button->parent();
    engine::SceneObject* fx = kelvaris::Util::StartFX(button->position(), engine::Vector3::one(), kGoalFx, 1,
                                                      parent ? parent->gameObject() : nullptr);
    // The effect shares the button's parent, so copying the local position puts it exactly on the
    // button.
    if (fx) fx->transform()->SetLocalPosition(button->localPosition());
  }
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(kDropSound, 1.0f);
}
