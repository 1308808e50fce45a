/*
 * Turns one pooled object into a floating hit number. ActDamage resets what an earlier run left on
 * the object, picks the layout, then builds the tween sequence on first use or restarts the kept
 * one. The outer node carries the placement and the raise, while the child node hops and sinks, so
 * the two movements never overwrite each other. The sequence's last callback runs End, which
 * lowers the live count in MNGame and hands the object back to the pool.
 */
#include "battle/effects/DamageText.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "flow/MNGame.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"

namespace {

constexpr float kRaise = 0.6f;
constexpr float kCriticalRaise = 0.62f;
constexpr float kHopTime = 0.5f;
constexpr float kFadeTime = 0.15f;
constexpr float kSink = 0.1f;
constexpr engine::Color kCriticalColor = engine::Color::FromBytes(248, 255, 56);

// Relative to the current height, so the caller has to place the object before each ActDamage;
// otherwise a reused number would climb another 0.6. The depth is forced to 0.
void Raise(engine::Transform& node, float by) {
  const engine::Vector3 p = node.localPosition();
  node.SetLocalPosition(engine::Vector3(p.x, p.y + by, 0.0f));
}

}  // namespace

void DamageText::ActDamage(int64_t damage, engine::Color color, std::string_view damageStr, int32_t fontSize,
                           std::string_view text, int32_t direction) {
  if (!_transform) _transform = transform();
  _transform->SetLocalScale(engine::Vector3::one());
  if (MNGame* game = MNGame::ins.get(); game && !counted_) {
    ++game->_damageTextCnt;
    counted_ = true;
  }
  if (!go) go = gameObject();
  go->SetActive(true);

  engine::render::TextMesh* mesh = _txtMesh.get();
  engine::render::SpriteRenderer* critical = sprCritical.get();
  if (mesh) {
    // Undoes the auto sizing and italics that a critical run leaves on a reused copy.
    mesh->enableAutoSizing = false;
    mesh->fontStyle = engine::render::FontStyle::Normal;
    // Only the exact all-zero colour asks for the template's.
    const bool zero = color.r == 0.0f && color.g == 0.0f && color.b == 0.0f && color.a == 0.0f;
    mesh->SetColor(zero ? txtColor : color);
  }
  if (goCriticalSpr) goCriticalSpr->SetActive(false);
  Raise(*_transform, kRaise);

  std::string shown;
  if (!text.empty()) {
    shown = text;
  } else if (damageStr == "KILL") {
    shown = "KILL";
  } else if (damageStr == "CRIT") {
    if (critical) critical->SetColor(engine::Color::white());
    // Comes on top of the first raise: 0.6 + 0.62 puts a critical hit 1.22 above its placed
    // position.
    Raise(*_transform, kCriticalRaise);
    if (mesh) {
      mesh->fontStyle = engine::render::FontStyle::Italic;
      mesh->enableAutoSizing = true;
      mesh->SetColor(kCriticalColor);
    }
    if (goCriticalSpr) goCriticalSpr->SetActive(true);
    shown = kelvaris::Util::GetDamageText(damage);
  } else {
    // An empty kind still leaves the blank: a normal hit's number starts with one.
    shown.append(damageStr).append(" ").append(kelvaris::Util::GetDamageText(damage));
  }
  if (mesh) {
    mesh->SetText(std::move(shown));
    mesh->fontSize = fontSize;
  }

  engine::Random& random = engine::Random::Default();
  // The upper bound of the integer draw is exclusive, so it yields 1 (right) or 2 (left). The gap
  // between -0.6 and 0.6 keeps the number from hopping straight up.
  float offset = random.Range(1, 3) == 1 ? random.Range(0.6f, 0.7f) : random.Range(-0.7f, -0.6f);
  // A given direction replaces the drawn side but keeps the drawn distance: -0.65 with direction 1
  // becomes 0.65.
  if (direction != 0) offset = std::fabs(offset) * static_cast<float>(direction);

  if (critical) critical->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  // Must come before BuildSequence, which reads this position as the start of the hop and as the
  // base of the sink.
  if (_root) _root->SetLocalPosition(engine::Vector3::zero());

  // The kept sequence replays its first hop; this use's offset has no effect then.
  if (_seq.IsActive()) {
    _seq.Restart();
    return;
  }
  BuildSequence(offset);
}

void DamageText::BuildSequence(float offset) {
  namespace tw = engine::tween;
  _seq = tw::NewSequence();
  // Without auto-kill off, the sequence would be gone after its first run and ActDamage could not
  // restart it.
  _seq.SetAutoKill(false).SetTarget(gameObject());
  // Placed by time, so a template without a picture or a text keeps the others in step.
  if (engine::Transform* root = _root.get()) {
    const engine::Vector3 start = root->localPosition();
    const float height = engine::Random::Default().Range(0.3f, 0.5f);
    _seq.Insert(0.0f, tw::LocalJump(root, engine::Vector3(start.x + offset, start.y, start.z), height, 1, kHopTime));
  }
  // Added even when the first use is not critical, because the same sequence also serves later
  // critical runs of this copy.
  if (engine::render::SpriteRenderer* critical = sprCritical.get()) {
    _seq.Insert(0.0f, tw::FadeAlpha(critical, 1.0f, kFadeTime));
  }
  if (engine::render::TextMesh* mesh = _txtMesh.get()) _seq.Insert(kHopTime, tw::FadeAlpha(mesh, 0.0f, kFadeTime));
  if (engine::render::SpriteRenderer* critical = sprCritical.get()) {
    _seq.Insert(kHopTime, tw::FadeAlpha(critical, 0.0f, kFadeTime));
  }
  if (engine::Transform* root = _root.get()) {
    // Read while the child still rests at zero, so the target is -0.1. The sink runs from 0.5 to
    // 0.65 s, alongside the fade-out.
    const float sinkTo = root->localPosition().y - kSink;
    _seq.Insert(kHopTime, tw::LocalMoveY(root, sinkTo, kFadeTime).SetEase(tw::Ease::Linear));
  }
  // The sequence may outlive the component, so the callback holds a Ref and does nothing once the
  // number is destroyed.
  engine::Ref<DamageText> self(this);
  _seq.InsertCallback(kLife, [self] {
    if (DamageText* number = self.get()) number->End();
  });
}

void DamageText::End() {
  if (counted_) {
    // The game may have gone since the number was counted; the flag is cleared either way so that
    // the next run can count again.
    if (MNGame* game = MNGame::ins.get()) --game->_damageTextCnt;
    counted_ = false;
  }
  MNObjectPool* pool = MNObjectPool::instance.get();
  engine::SceneObject* obj = go ? go.get() : gameObject();
  // When the pool is missing or refuses the object, it is at least deactivated, so no faded number
  // stays active in the scene.
  if (!pool || !pool->PushToPool(kPoolKey, obj, nullptr)) {
    Debug::LogWarning("DamageText: no object pool item to return the number to; it stays where it is");
    obj->SetActive(false);
  }
}

void DamageText::Build(engine::SceneObject& root) {
  auto* number = root.AddComponent<DamageText>();
  engine::SceneObject* hop = engine::SceneObject::Create("Root", &root);
  engine::SceneObject* text = engine::SceneObject::Create("Text", hop);
  auto* mesh = text->AddComponent<engine::render::TextMesh>();
  mesh->anchor = engine::render::TextAnchor::MiddleCenter;
  mesh->alignment = engine::render::TextAlignment::Center;
  engine::SceneObject* picture = engine::SceneObject::Create("CriticalSpr", hop);
  auto* sprite = picture->AddComponent<engine::render::SpriteRenderer>();
  picture->SetActive(false);
  number->go = &root;
  number->goCriticalSpr = picture;
  number->sprCritical = sprite;
  number->_txtMesh = mesh;
  number->_transform = root.transform();
  number->_root = hop->transform();
}

void DamageText::RegisterPrefab() { engine::Resources::Register(std::string(kPoolKey), Build); }
