#pragma once
// The fire family's effect templates in a test battle, in place of BattleScene's self-returning stand-ins,
// and an effect sound source so that the audio sink records what the effects play.
//
//   BattleScene scene;
//   kelvaris::testing::UseFireEffects(scene);
//   kelvaris::testing::UseEffectSound();
namespace kelvaris::testing {

class BattleScene;

// "FX_FireBall", "FX_FireOrb", "FX_FireOrb2", "FX_FireOrbArrow", "FX_FireSpear", "FX_FireMeteor",
// "FX_FireTornado", "FX_FireBoom" and "FX_FireBoom2" built as the game builds them.
void UseFireEffects(BattleScene& scene);
// An MNSound with an effect source and the repository's clip list.
void UseEffectSound();

}  // namespace kelvaris::testing
