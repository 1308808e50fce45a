#pragma once
// A particle effect as state: particles are not simulated. A system plays from Play() for its
// duration (after its start delay); a looping one plays until stopped, another stops by itself at
// the end of its duration and then runs its stop action. Advanced once per frame by the render
// system on scaled time (unscaled with `useUnscaledTime`), times the simulation speed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine::render {

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;  // plays whenever the system becomes enabled
    float startDelay = 0.0f;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    Color startColor = Color::white();
    float startSize = 1.0f;
    float startLifetime = 5.0f;
    int maxParticles = 1000;
  };
  MainModule main;
  int sortingOrder = 0;
  MaterialPtr material;

  // withChildren: also the systems of active objects below this one.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isEmitting() const { return isPlaying() && elapsed_ >= main.startDelay; }
  // Seconds into the current cycle.
  float time() const;
  int playCount() const { return playCount_; }
  int clearCount() const { return clearCount_; }

  // The Callback stop action.
  Event<> onStopped;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  friend class RenderSystem;
  void Advance(float scaledDt, float unscaledDt);
  void PlaySelf();
  void StopSelf(bool runStopAction);
  template <class Fn>
  void ForTree(bool withChildren, Fn fn);

  bool playing_ = false;
  bool paused_ = false;
  float elapsed_ = 0.0f;
  int playCount_ = 0;
  int clearCount_ = 0;
};

}  // namespace engine::render
