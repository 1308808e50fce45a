#pragma once
// The eleven kinds of typed pooled objects. Each member stands for one pooled template and its name is the
// pool's name (ObjectPoolManager). The members are scene content: a none member where the kind has one,
// then a few sample templates; scenes add theirs here.
#include <cstdint>
#include <type_traits>

#include "engine/text/EnumNames.h"

// General in-game effects.
enum class PoolObjectType : int32_t { None = 0, FX_Hit, FX_Heal, FX_StunStar };
KELVARIS_ENUM_NAMES(PoolObjectType, None, FX_Hit, FX_Heal, FX_StunStar)

// Card objects (no none member).
enum class CardPoolObjectType : int32_t { Card_Skill, Card_Pet, Card_Relic };
KELVARIS_ENUM_NAMES(CardPoolObjectType, Card_Skill, Card_Pet, Card_Relic)

enum class ProjectilePoolObjectType : int32_t { None = 0, Proj_Knife, Proj_FireBall, Proj_ChainBall };
KELVARIS_ENUM_NAMES(ProjectilePoolObjectType, None, Proj_Knife, Proj_FireBall, Proj_ChainBall)

enum class SpecialProjectilePoolObjectType : int32_t { None = 0, SProj_Meteor, SProj_Spear };
KELVARIS_ENUM_NAMES(SpecialProjectilePoolObjectType, None, SProj_Meteor, SProj_Spear)

enum class ExplosionPoolObjectType : int32_t { None = 0, Exp_Fire, Exp_Thunder };
KELVARIS_ENUM_NAMES(ExplosionPoolObjectType, None, Exp_Fire, Exp_Thunder)

// Effects attached to a unit.
enum class AttachedPoolObjectType : int32_t { None = 0, Att_Burn, Att_Shield };
KELVARIS_ENUM_NAMES(AttachedPoolObjectType, None, Att_Burn, Att_Shield)

// Effects placed on the field.
enum class InstalledPoolObjectType : int32_t { None = 0, Inst_FireFloor, Inst_ThunderField };
KELVARIS_ENUM_NAMES(InstalledPoolObjectType, None, Inst_FireFloor, Inst_ThunderField)

enum class SkillEffectPoolObjectType : int32_t { None = 0, Skill_Slash, Skill_Tornado };
KELVARIS_ENUM_NAMES(SkillEffectPoolObjectType, None, Skill_Slash, Skill_Tornado)

// Group skill effects.
enum class SkillEffectPartyPoolObjectType : int32_t { None = 0, Party_Heal, Party_Buff };
KELVARIS_ENUM_NAMES(SkillEffectPartyPoolObjectType, None, Party_Heal, Party_Buff)

// Screen effects of the menus.
enum class UIPoolObjectType : int32_t { None = 0, UI_Sparkle, UI_CoinBurst };
KELVARIS_ENUM_NAMES(UIPoolObjectType, None, UI_Sparkle, UI_CoinBurst)

// Enemies (no none member).
enum class EnemyPoolObjectType : int32_t { Enemy_Reaper, Enemy_Orc, Enemy_Golem };
KELVARIS_ENUM_NAMES(EnemyPoolObjectType, Enemy_Reaper, Enemy_Orc, Enemy_Golem)

namespace ObjectPool {

template <class E, class... Kinds>
inline constexpr bool kIsOneOf = (std::is_same_v<E, Kinds> || ...);

// One of the eleven kinds above.
template <class E>
concept PoolKind =
    kIsOneOf<E, PoolObjectType, CardPoolObjectType, ProjectilePoolObjectType, SpecialProjectilePoolObjectType,
             ExplosionPoolObjectType, AttachedPoolObjectType, InstalledPoolObjectType, SkillEffectPoolObjectType,
             SkillEffectPartyPoolObjectType, UIPoolObjectType, EnemyPoolObjectType>;

}  // namespace ObjectPool
