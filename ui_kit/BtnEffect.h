#pragma once
// Plays the audio source on the same object when the object is clicked.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine::audio {
class AudioSource;
}

class BtnEffect : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  // May be absent: the click then plays nothing.
  engine::Ref<engine::audio::AudioSource> _clickSound;

  void OnPointerClick(engine::ui::PointerEventData& e) override;

 protected:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }
};
