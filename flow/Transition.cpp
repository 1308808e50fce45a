/*
 * Runs a scene switch as a coroutine that fades an overlay in, requests the load and fades it out
 * again. LoadLevel creates the component, whose Awake makes a persistent canvas, and StartFade
 * then stores the callback and starts Fade, which builds the overlay on that canvas. The canvas
 * has to exist before Fade starts, and destroying it at the end ends the switch.
 */
#include "flow/Transition.h"

#include <memory>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"

namespace {

constexpr const char* kTextureName = "TransitionTexture";

}  // namespace

void Transition::LoadLevel(const std::string& level, float duration, engine::Color color,
                           std::function<void()> completeCallback) {
  engine::SceneObject* obj = engine::SceneObject::Create("Transition");
  Transition* transition = obj->AddComponent<Transition>();
  transition->StartFade(level, duration, color, std::move(completeCallback));
  if (engine::SceneObject* own = transition->canvas_.get()) {
    // Under the persistent canvas this object survives the load, so the second half of the fade
    // can run, and it is destroyed together with the canvas.
    obj->SetParent(own, false);
    obj->SetAsLastSibling();
  }
}

void Transition::StartFade(const std::string& level, float duration, engine::Color color,
                           std::function<void()> completeCallback) {
  this->completeCallback = std::move(completeCallback);
  StartRoutine(Fade(level, duration, color));
}

void Transition::Awake() {
  engine::SceneObject* obj = engine::SceneObject::CreateUI("TransitionCanvas");
  obj->AddComponent<engine::ui::Canvas>()->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
  engine::SceneObject::DontDestroyOnLoad(obj);
  canvas = obj;
  canvas_ = obj;
}

void Transition::SetOverlayAlpha(float alpha) const {
  engine::SceneObject* obj = overlay.get();
  // A destroyed overlay or a missing Image turns this into a no-op.
  if (auto* image = obj ? obj->GetComponent<engine::ui::Image>() : nullptr) image->CrossFadeAlpha(alpha, 0.0f, true);
}

// `level` is taken by value because the coroutine reads it frames later, when the caller's string
// may be gone.
engine::Routine Transition::Fade(std::string level, float duration, engine::Color color) {
  // A one-pixel picture of the fade colour; headless, the colour itself stands for its pixels.
  auto texture = std::make_shared<engine::render::Texture>(engine::render::Texture{kTextureName, 1, 1});
  auto sprite = std::make_shared<engine::render::Sprite>();
  sprite->name = texture->name;
  sprite->size = engine::Vector2(1.0f, 1.0f);
  sprite->pixelsPerUnit = 1.0f;
  sprite->pivot = engine::Vector2(0.5f, 0.5f);
  auto material = std::make_shared<engine::render::Material>();
  material->name = texture->name;

  engine::SceneObject* host = canvas_.get();
  engine::SceneObject* obj = engine::SceneObject::CreateUI("Overlay");
  auto* image = obj->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->SetMaterial(material);
  image->SetColor(color);
  overlay = obj;
  SetOverlayAlpha(0.0f);
  obj->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  if (host) {
    obj->rectTransform()->SetSizeDelta(engine::ui::RectSize(*host->rectTransform()));
    obj->SetParent(host, false);
    obj->SetAsFirstSibling();
  }

  float time = 0.0f;
  const float halfDuration = duration * 0.5f;
  // With a duration of 0.2, half is 0.1 and a 0.025 frame adds a quarter of the alpha. A duration
  // of zero skips both loops, so the division never sees zero.
  while (time < halfDuration) {
    time += engine::Time::deltaTime();
    SetOverlayAlpha(engine::Mathf::Clamp01(time / halfDuration));
    co_await engine::WaitForEndOfFrame{};
  }
  SetOverlayAlpha(1.0f);
  co_await engine::WaitForEndOfFrame{};

  engine::SceneManager::LoadScene(level);
  if (completeCallback) {
    // Moved out first, so the callback can assign a new completeCallback without destroying the
    // function that is running.
    std::function<void()> done = std::move(completeCallback);
    completeCallback = nullptr;
    done();
  }

  time = 0.0f;
  while (time < halfDuration) {
    time += engine::Time::deltaTime();
    SetOverlayAlpha(1.0f - engine::Mathf::Clamp01(time / halfDuration));
    co_await engine::WaitForEndOfFrame{};
  }
  SetOverlayAlpha(0.0f);
  co_await engine::WaitForEndOfFrame{};

  engine::Object::Destroy(canvas_.get());
}
