#pragma once
// The map of one stage type: its ground tiles and decorations, spawn and start points, and the rules that
// fill it with monsters. The stage controller keeps one map per stage type and enables the current one
// at every stage start; enabling runs the per-stage set-up. The map then summons its groups one after the
// other (the unit registry asks for the next when the last monster of one is gone), gives every monster
// its strength and drop flags, grants a cleared special stage's reward and ends the stage. It also
// spawns the arena fighters and the training dummy, and reveals its tiles around the hero.
//
// The group index is the map's state: 0 after the set-up, g + 1 once group g is scheduled, -1 once the
// finish is scheduled, -2 once the stage controller stopped the map. Every scheduled spawn reads it again
// when it runs, so -1 and -2 cancel what is still pending.
//
// Sources: RandomTileSetting.cpp (creation, set-up, tiles, arena spawns), RandomTileSetting_Summon.cpp
// (groups, monsters, bosses, the finish).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/eMonster.h"

class AIEntity;
class EnemyEntity;
class Entity;
class MNMonsterPool;
class PetEntity;

class RandomTileSetting : public engine::Component {
 public:
  // Spawn points of the special stages: their number is the group count, group g stands at entry g.
  std::vector<engine::Ref<engine::Transform>> _tsPosList;
  engine::Ref<engine::Transform> _centerTilesRoot;  // parent of the ground tiles
  engine::Ref<engine::Transform> _objTilesRoot;     // parent of the decorations
  std::vector<engine::Ref<engine::render::SpriteRenderer>> _sprObjList;  // decorations, collected at creation
  // Every tile (ground tiles, then decorations) and its position at creation, in the same order.
  std::vector<engine::Ref<engine::Transform>> _tsTiles;
  std::vector<engine::Vector3> _orignPos;
  // Tiles not revealed yet in this stage.
  std::vector<engine::Ref<engine::Transform>> _tsTempTiles;
  // Ground-tile sprites: from the scene, or collected at creation when the scene gives none.
  std::vector<engine::Ref<engine::render::SpriteRenderer>> _spriteCenterTiles;
  engine::Ref<engine::Transform> _tsHero;  // the reveal distance is measured from it
  // Start points: 0 the hero, 0..3 the arena fighters, 1 the training dummy.
  std::vector<engine::Ref<engine::Transform>> _tsStartPos;
  float _showDistance = 9.0f;
  int32_t _groupIdx = 0;
  int32_t _totalMonCnt = 0;  // the stage's monsters for the wave gauge
  int32_t _waveCnt = 0;      // groups of the stage; -1 endless (cow room)
  bool _isBoos = false;      // every group is one boss
  int32_t _enemyCnt = 0;     // monsters spawned in this stage
  // Item-drop factor while the main stage is below the best stage since the last rebirth.
  float _dropRateValue = 0.7f;

  // Test seam: when set, a summon request runs this in place of the map's own groups (battle tests that
  // script their monsters). The game never sets it.
  std::function<void()> summonScript;

  // The per-stage set-up; runs each time the map is enabled.
  void StartSetting();
  // Summons the next group, or grants the reward and ends the stage after the last one.
  void NextEnemyGroupSummon();
  // Stage end: the ground fades out and the decorations go (they come back at the next set-up).
  void HideTiles();
  // Arena spawns: an opponent hero at start point aiIndex (mirrored when flipped), a companion beside
  // that opponent, the training dummy at start point 1. Null when the scene or pool lacks what they need.
  AIEntity* SpawnAI(int32_t aiIndex, bool flipped);
  PetEntity* SpawnAIPet(AIEntity* aiEntity);
  EnemyEntity* SpawnScarecrow();
  // Reveals the tiles near the hero (all of them in an arena room); every frame.
  void UpdateTileCheck();
  // Reveals the tile at idx of the unrevealed list and takes it off that list.
  void OnStartTile(int32_t idx);

  // The tween id of this map's monster spawns.
  const std::string& SummonId() const { return summonId_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override { UpdateTileCheck(); }

 private:
  void SummonMonsterGroup(int32_t group);
  void SpawnMonster(int32_t group);
  void SpawnBoss(int32_t group);
  // Grants the reward of the cleared stage and answers the pause before its end.
  float GrantClearReward();
  // The spawn point of the group; null (logged) when the scene has none.
  engine::Transform* SpawnPoint(int32_t group) const;
  // The map has tiles to stand on (logged when not).
  bool HasTiles() const;
  // The position of a random tile; false (logged) without tiles or when the drawn one is gone.
  bool RandomTilePosition(engine::Vector3& position) const;
  // A unit from the monster pool at scale 1, still inactive; null (logged) when the pool has none.
  static Entity* PopUnit(MNMonsterPool& pool, std::string_view key);
  // Gives a popped unit back to the monster pool, logged with the reason.
  static void Refuse(std::string_view key, engine::SceneObject* obj, std::string_view why);

  std::string summonId_;
  // The decorations' colours at creation, restored when they come back.
  std::vector<engine::Color> objColors_;
};
