#pragma once
// The thunder family's effect templates in a test battle, in place of BattleScene's self-returning
// stand-ins.
//
//   BattleScene scene;
//   kelvaris::testing::UseThunderEffects(scene);
namespace kelvaris::testing {

class BattleScene;

// "FX_ChainLight", "FX_ThunderStroke" and "FX_ThunderTrap" built as the game builds them.
void UseThunderEffects(BattleScene& scene);

}  // namespace kelvaris::testing
