/*
 * Caches the object's audio source on waking, so a click only checks it and plays.
 */
#include "ui_kit/BtnEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

void BtnEffect::Awake() { _clickSound = GetComponent<engine::audio::AudioSource>(); }

void BtnEffect::OnPointerClick(engine::ui::PointerEventData&) {
  if (engine::audio::AudioSource* s = _clickSound.get()) s->Play();
}
