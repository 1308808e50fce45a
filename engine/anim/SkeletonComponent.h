#pragma once
// Base of the skeleton components: a skeleton built from SkeletonData, its skin, look and animation state.
// The engine advances every active and enabled one in the animation phase of the frame (after the tweens),
// by the frame's scaled time (real time with `unscaledTime`) times `timeScale`, in the order they were
// created. SkeletonAnimation is the world variant, SkeletonGraphic the UI one.
//
// Life of the built skeleton: set the data, then Initialize builds it (Awake does when the data is there
// already): the skin becomes `initialSkinName` (the data's default skin when that is empty or unknown), a
// fresh AnimationState replaces the old one (listeners must be bound again) and `startingAnimation`, when
// set, plays on track 0. Clear drops the built skeleton and its state; the data stays. Colour, scale and
// flip belong to the component and survive Clear and Initialize.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class SkeletonClock;

class SkeletonComponent : public Component {
 public:
  ~SkeletonComponent() override;

  // Data.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
  // Data of a named skeleton from the engine's SkeletonLibrary; false (data unchanged) when missing.
  bool SetSkeletonData(std::string_view name);
  const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

  // Builds the skeleton; without `overwrite` a built one stays as it is. False without data.
  bool Initialize(bool overwrite = false);
  void Clear();
  bool valid() const { return state_ != nullptr; }
  // The built skeleton's animation state; null before Initialize and after Clear.
  AnimationState* state() const { return state_.get(); }

  // Skins: HasSkin reads the data (built or not); SetSkin changes the built skeleton's skin.
  bool HasSkin(std::string_view skin) const { return data_ && data_->HasSkin(skin); }
  // False (skin unchanged, logged) when not built or the data has no such skin.
  bool SetSkin(std::string_view skin);
  // The built skeleton's skin; empty when not built.
  const std::string& skin() const { return skin_; }
  std::string initialSkinName;

  // Played on track 0 by Initialize when set.
  std::string startingAnimation;
  bool startingLoop = true;

  // Look.
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float scaleX() const { return scaleX_; }
  void SetScaleX(float x) { scaleX_ = x; }
  float scaleY() const { return scaleY_; }
  void SetScaleY(float y) { scaleY_ = y; }
  // Flipped = negative scale on that axis.
  bool flipX() const { return scaleX_ < 0.0f; }
  void SetFlipX(bool flip) { scaleX_ = flip ? -std::abs(scaleX_) : std::abs(scaleX_); }
  bool flipY() const { return scaleY_ < 0.0f; }
  void SetFlipY(bool flip) { scaleY_ = flip ? -std::abs(scaleY_) : std::abs(scaleY_); }

  // Time.
  float timeScale = 1.0f;
  bool unscaledTime = false;

  // Playback on the built skeleton; null when not built, for an unknown animation or a bad track.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // With the animation's own loop flag.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name);
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
  TrackEntry* GetCurrent(int track) const { return state_ ? state_->GetCurrent(track) : nullptr; }
  // Name of the animation on the track; empty when none.
  const std::string& CurrentAnimationName(int track = 0) const;

  // Advances the state by deltaTime x timeScale (the engine calls it once per frame).
  void Advance(float deltaTime);

 protected:
  SkeletonComponent() = default;
  void Awake() override;
  void OnDestroy() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  friend class SkeletonClock;
  void DropState();

  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<AnimationState> state_;
  std::string skin_;
  Color color_ = Color::white();
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  SkeletonClock* clock_ = nullptr;
  size_t clockIndex_ = 0;
};

}  // namespace engine
