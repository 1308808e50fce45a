#pragma once
// The damage-number colour and text size of each effect's hits. The factor that scales each hit and the
// set-item tripling are the effect's own (see each effect).
#include <cstdint>

#include "engine/math/Color.h"

struct FxHitStyle {
  engine::Color color;
  int32_t fontSize = 0;
};

namespace FxHitStyles {

inline constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr engine::Color kFire{1.0f, 0.6f, 0.0f, 1.0f};
inline constexpr engine::Color kThunder{0.0f, 0.8f, 1.0f, 1.0f};
inline constexpr engine::Color kBlossom{1.0f, 59.0f / 255.0f, 227.0f / 255.0f, 1.0f};

inline constexpr FxHitStyle AssassinProjectile{kGrey, 70};
inline constexpr FxHitStyle BlossomSlash{kBlossom, 100};
inline constexpr FxHitStyle ChainLight{kThunder, 60};
inline constexpr FxHitStyle ThunderStroke{kThunder, 60};
inline constexpr FxHitStyle FireBall{kFire, 60};
inline constexpr FxHitStyle FireOrbArrow{kFire, 60};
inline constexpr FxHitStyle FireBoom{kFire, 90};
inline constexpr FxHitStyle FireMeteor{kFire, 70};
inline constexpr FxHitStyle FireTornado{kFire, 60};

// The caster's own dash strikes.
inline constexpr FxHitStyle AssassinDash{kGrey, 70};
inline constexpr FxHitStyle FireDash{kFire, 70};
inline constexpr FxHitStyle ThunderDash{kThunder, 70};
// Each strike of the normal thunder run.
inline constexpr FxHitStyle ThunderSpeed{kThunder, 60};

}  // namespace FxHitStyles
