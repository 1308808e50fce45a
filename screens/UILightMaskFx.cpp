/*
 * Start puts the light at its start position and builds one endless tween sequence from the
 * component's fields, so those fields must be set before Start runs.
 */
#include "screens/UILightMaskFx.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"

void UILightMaskFx::Start() {
  engine::Transform* light = _tsLight.get();
  if (!light) {
    Debug::LogWarning("UILightMaskFx: no light to move");
    return;
  }
  light->SetLocalPosition(_startPos);
  engine::Ref<engine::ui::Image> image = _imgLight;
  engine::tween::Sequence shine = engine::tween::NewSequence();
  shine.Append(engine::tween::LocalMove(light, _endPos, _duration));
  // Joined rather than appended, so the fade runs beside the move; a pass with the defaults lasts
  // 1.2 s.
  if (image) shine.Join(engine::tween::FadeAlpha(image.get(), kFadeAlpha, kFadeSeconds));
  shine.SetTarget(gameObject()).SetDelay(_delay).SetLoops(-1).OnStart([image] {
    if (engine::ui::Image* img = image.get()) img->SetColor(engine::Color::white());
  });
}
