/*
 * Connects skeleton components to the engine's animation phase and to the AnimationState each one
 * builds. A component joins its engine's SkeletonClock in Awake, gets its state from the skeleton
 * data in Initialize, and is then advanced by the clock while active and enabled. Calls that play
 * an animation go on to the state and return null while there is none. Clearing, rebuilding and
 * destroying go through DropState, which detaches the state before letting go of it.
 */
#include "engine/anim/SkeletonComponent.h"

#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

// Advances the skeletons of one engine in the animation phase, in creation order.
class SkeletonClock : public EngineSystem {
 public:
  explicit SkeletonClock(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(Phase::Animation, [this] { AdvanceAll(); });
  }
  ~SkeletonClock() override {
    // The hook captures this clock, so it is removed first. Clearing clock_ then keeps components
    // that live longer from calling Remove on a dead clock.
    engine_.RemoveHook(hook_);
    for (SkeletonComponent* c : list_) {
      if (c) c->clock_ = nullptr;
    }
  }

  void Add(SkeletonComponent* c) {
    c->clock_ = this;
    c->clockIndex_ = list_.size();
    list_.push_back(c);
  }
  void Remove(SkeletonComponent* c) {
    if (c->clockIndex_ < list_.size() && list_[c->clockIndex_] == c) {
      // Leaves a hole instead of erasing, because a listener may destroy a component while
      // AdvanceAll is walking the list.
      list_[c->clockIndex_] = nullptr;
      holes_ = true;
    }
    c->clock_ = nullptr;
  }

 private:
  void AdvanceAll() {
    const Engine::TimeState& t = engine_.time();
    ++depth_;
    const size_t n = list_.size();  // skeletons made during the pass start next frame
    for (size_t i = 0; i < n; ++i) {
      // Read by index, since an Add during the pass may reallocate the vector.
      SkeletonComponent* c = list_[i];
      if (c && c->isActiveAndEnabled()) c->Advance(c->unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    }
    --depth_;
    // A pass nested in another must not move slots under the outer one. For [A, null, C], C moves
    // to slot 1 and its clockIndex_ follows, as Remove depends on it.
    if (depth_ == 0 && holes_) {
      size_t w = 0;
      for (SkeletonComponent* c : list_) {
        if (!c) continue;
        c->clockIndex_ = w;
        list_[w++] = c;
      }
      list_.resize(w);
      holes_ = false;
    }
  }

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::vector<SkeletonComponent*> list_;
  bool holes_ = false;
  int depth_ = 0;
};

SkeletonComponent::~SkeletonComponent() {
  DropState();
  if (clock_) clock_->Remove(this);
}

void SkeletonComponent::Awake() {
  if (Engine* e = Engine::Current()) e->System<SkeletonClock>().Add(this);
  if (data_ && !state_) Initialize();
}

void SkeletonComponent::OnDestroy() {
  DropState();
  // Remove clears clock_, so the same steps in the destructor then find nothing left to do.
  if (clock_) clock_->Remove(this);
}

bool SkeletonComponent::SetSkeletonData(std::string_view name) {
  Engine* e = Engine::Current();
  auto data = e ? e->System<SkeletonLibrary>().Get(name) : nullptr;
  if (!data) return false;
  // A state already built keeps its old data until Initialize(true), or Clear and Initialize,
  // replaces it.
  data_ = std::move(data);
  return true;
}

void SkeletonComponent::DropState() {
  if (state_) state_->Detach();  // an update in progress stops at its next callback
  state_.reset();
  skin_.clear();
}

void SkeletonComponent::Clear() { DropState(); }

bool SkeletonComponent::Initialize(bool overwrite) {
  if (state_ && !overwrite) return true;
  DropState();
  if (!data_) return false;
  if (!initialSkinName.empty() && !data_->HasSkin(initialSkinName)) {
    Debug::LogWarning("skeleton '" + data_->name() + "' has no skin '" + initialSkinName + "'; using '" +
                      data_->defaultSkin() + "'");
  }
  skin_ = data_->HasSkin(initialSkinName) ? initialSkinName : data_->defaultSkin();
  state_ = std::make_shared<AnimationState>(data_);
  // An unknown name is logged by the state and leaves the track empty; Initialize still returns
  // true.
  if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
  return true;
}

bool SkeletonComponent::SetSkin(std::string_view skin) {
  if (!state_ || !data_->HasSkin(skin)) {
    Debug::LogWarning("skeleton '" + (data_ ? data_->name() : std::string()) + "': cannot wear skin '" +
                      std::string(skin) + "'");
    return false;
  }
  skin_ = std::string(skin);
  return true;
}

std::shared_ptr<TrackEntry> SkeletonComponent::SetAnimation(int track, std::string_view name, bool loop) {
  return state_ ? state_->SetAnimation(track, name, loop) : nullptr;
}

std::shared_ptr<TrackEntry> SkeletonComponent::SetAnimation(int track, std::string_view name) {
  const AnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
  return SetAnimation(track, name, a && a->loop);
}

std::shared_ptr<TrackEntry> SkeletonComponent::AddAnimation(int track, std::string_view name, bool loop,
                                                            float delay) {
  return state_ ? state_->AddAnimation(track, name, loop, delay) : nullptr;
}

const std::string& SkeletonComponent::CurrentAnimationName(int track) const {
  static const std::string none;
  const TrackEntry* e = GetCurrent(track);
  return e ? e->name() : none;
}

void SkeletonComponent::Advance(float deltaTime) {
  if (!state_) return;
  // Listeners may clear, rebuild or destroy this skeleton; the state stays alive for the pass.
  std::shared_ptr<AnimationState> keep = state_;
  // No member may be used after this call, since a listener may have destroyed the component.
  keep->Update(deltaTime * timeScale);
}

}  // namespace engine
