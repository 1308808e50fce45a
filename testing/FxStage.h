#pragma once
// A battle scene for the skill-effect tests: the sound manager with the listed clips, frozen units that
// keep every hit they take (with the game time it came), and a camera-shake counter.
//
//   kelvaris::testing::FxStage stage;
//   stage.Template("FX_BlossomSlash", FX_BlossomSlash::Build);
//   HitProbe* orc = stage.Frozen(eTeamType::Enemy, {3, 0, 0});
//   stage.Run(2.5f);
//   EXPECT_EQ(orc->hits.size(), 1u);
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/Entity.h"
#include "battle/units/HitInfo.h"
#include "testing/BattleScene.h"

namespace kelvaris::testing {

// A unit that keeps every hit it takes.
class HitProbe : public Entity {
 public:
  struct Taken {
    HitInfo hit;
    double time = 0.0;  // game seconds
  };
  std::vector<Taken> hits;
  bool BeHit(HitInfo& hitInfo) override;
};

class FxStage {
 public:
  FxStage();

  // The object pool's item `name` copies build from now on (count copies made at once).
  void Template(const std::string& name, BattleScene::Builder build, int32_t count = 0);
  // A frozen unit (it neither walks nor attacks) of that side, with that much HP.
  HitProbe* Frozen(eTeamType team, engine::Vector3 at, int64_t hp = 1000000);

  // Steps the scene, counting the camera shakes that begin meanwhile.
  void Run(float seconds, float dt = BattleScene::kFrame);
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt = BattleScene::kFrame);
  // Shakes begun during Run (a shake shows as the camera's height leaving its rest).
  int shakes() const { return shakes_; }

  // One-shots of the clip so far.
  int Sounds(std::string_view clip) const;
  // Free copies of a pool item of the object pool.
  size_t FreeCopies(std::string_view pool) const;
  double Now() const;

  BattleScene scene;

 private:
  void Sample();
  float restY_ = 0.0f;
  bool shaking_ = false;
  int shakes_ = 0;
};

}  // namespace kelvaris::testing
