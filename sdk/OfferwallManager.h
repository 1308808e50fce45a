#pragma once
// The studio SDK's offer wall: connects the outside offer-wall service and opens the wall on request.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the offer-wall service, its connection, placement, privacy flags and balance poll
class OfferwallManager : public engine::Component {
 public:
  // The live manager; null before it is created.
  static inline engine::Ref<OfferwallManager> ins;

  // Opens the offer wall; finish (when given) hears true once the wall was shown and closed, false when
  // it could not be shown.
  void ShowOfferwall(std::function<void(bool)> finish) {
    // pending: the placement request and its events; meanwhile never connected, so false at once unless a
    // test holds the request
    ++showCalls;
    if (holdShow) {
      _finishCallback = std::move(finish);
      return;
    }
    if (finish) finish(false);
  }

  // ---- Pending: what the call above was asked, and a test's hold, until the offer wall is built
  int32_t showCalls = 0;
  // Set by a test: ShowOfferwall keeps its finish action until Finish.
  bool holdShow = false;
  // A test ends the held request; false when none is held.
  bool Finish(bool shown) {
    std::function<void(bool)> finish = std::move(_finishCallback);
    _finishCallback = nullptr;
    if (!finish) return false;
    finish(shown);
    return true;
  }

 protected:
  void Awake() override { ins = this; }
  bool WantsFrameCalls() const override { return false; }

 private:
  std::function<void(bool)> _finishCallback;
};
