#pragma once
// kelvaris::Util: the game-wide constants (caps, unlock stages and levels, set-item tables, store product
// ids and list prices, pack-timer keys) and the small helpers every subsystem calls (number and time
// texts, overflow guards, range sums, angles, a list shuffle, the old text cipher). The values are fixed
// in the client; nothing downloaded overrides them.
//
// Sources by topic: Util_Constants.cpp (lookups over the tables), Util_Texts.cpp, Util_Math.cpp,
// Util_Cipher.cpp, Util_Pool.cpp (pooled effects and area attacks), Util_Shake.cpp (camera shake),
// Util_Prefs.cpp (preference flags).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/spec/eSkillType.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/time/TimeSpan.h"

namespace engine {
class SceneObject;
class Routine;
}  // namespace engine
class Entity;
class HitInfo;

namespace kelvaris {

// The plane of a direction angle.
enum class AXIS : int { X_AND_Y = 0, X_AND_Z = 1 };

class Util {
 public:
  Util() = delete;

  // ---- Limits, thresholds and counts
  static constexpr int MAX_HIT_DAMAGE = 1000000000;
  static constexpr int MAX_GOLD = 2100000000;
  static constexpr int STORAGE_MAX_CNT = 250;
  static constexpr int EQ_ENHANCE_UPGRADE_MAAX = 100;
  static constexpr int DAMAGE_TEXT_CNT_MAX = 30;
  static constexpr float MAX_ATKSPD = 25.0f;
  static constexpr float RELICS_17_VALUE = 1.5f;
  static constexpr int RELICS_KEY_CNT = 2;
  static constexpr int RELICS_ADS_CNT = 3;
  static constexpr int MIN_FPS = 45;
  static constexpr int MAX_FPS = 60;
  static constexpr int DUNGEON_OPEN_STAGE = 11;
  static constexpr int GROW_PACK_OPEN_STAGE = 12;
  static constexpr int PVP_OPEN_STAGE = 40;
  static constexpr int PVP_SHOP_ITEM_PRICE = 10000;
  static constexpr int BEFORE_MAX_LEVEL = 50;
  static constexpr int COW_ROOM_OPEN_LEVEL = 51;
  static constexpr int EQ_BOSS_STAGE_UNLOCK_LEVEL = 30;
  static constexpr int THUNDER_STAGE_LEVEL = 30;
  static constexpr int MAX_LEVEL = 60;
  static constexpr int ADS_REMOVE_CNT = 30;
  static constexpr int PVP_RESET_POINT_VALUE = 2000;

  // ---- Set items: six entries per set, the sixth repeating the fifth.
  using SetItemIndices = std::array<int, 6>;
  static constexpr SetItemIndices SET_ITEM_IDX_2{0, 4, 8, 12, 16, 16};
  static constexpr SetItemIndices SET_ITEM_IDX_5{1, 5, 9, 13, 17, 17};
  static constexpr SetItemIndices SET_ITEM_IDX_8{2, 6, 10, 14, 18, 18};
  static constexpr SetItemIndices SET_ITEM_IDX_11{3, 7, 11, 15, 19, 19};
  static constexpr SetItemIndices SET_ITEM_IDX_15{20, 21, 22, 23, 24, 24};
  static constexpr std::array<int, 5> SET_ITEM_SKILL_ICON_IDX{2, 5, 8, 11, 15};
  // One-in-N odds of a set-item drop, by cow-room difficulty 0..3.
  static constexpr std::array<int, 4> SET_ITEM_DROP_PERCENT_VALUE{70000, 65000, 60000, 50000};
  static constexpr int MAX_SETITEM_CRIDMG = 800;
  static constexpr int MAX_SETITEM_DMGPER = 100;
  static constexpr int MAX_SETITEM_MANA_SPEED = 800;
  static constexpr int MIN_SETITEM_CRIDMG = 500;
  static constexpr int MIN_SETITEM_DMGPER = 60;
  static constexpr int MIN_SETITEM_MANA_SPEED = 500;

  // ---- Preference key names
  static constexpr std::array<std::string_view, 4> PACK_TIMER_KEY_NAME_LIST{"GROW_PACK_1_TIMER", "THUNDER_PACK_TIMER",
                                                                            "PET_PACK_TIMER", "SKILL_PACK_TIMER"};
  static constexpr std::string_view PVP_NEW_TIER_SHOW = "PVP_NEW_TIER_SHOW";
  static constexpr std::string_view HALLOWEEN_PACK_BUY = "HALLOWEEN_PACK_BUY";

  // Set when the player confirms the one-time guest-data warning; the only field written after start.
  static inline bool _dataPopupLoaded = false;

  // ---- Store product ids ("_100" full price, "_50" timed sale) and their USD list prices
  static constexpr std::string_view kelvaris_startpack_100 = "kelvaris_startpack_100";
  static constexpr std::string_view kelvaris_startpack_50 = "kelvaris_startpack_50";
  static constexpr float kelvaris_startpack_50_price = 2.99f;
  static constexpr std::array<std::string_view, 3> kelvaris_jewel{"kelvaris_jewel_1_100", "kelvaris_jewel_2_100",
                                                                  "kelvaris_jewel_3_100"};
  static constexpr std::array<std::string_view, 3> kelvaris_jewel_sale{"kelvaris_jewel_1_50", "kelvaris_jewel_2_50",
                                                                       "kelvaris_jewel_3_50"};
  static constexpr std::array<float, 3> kelvaris_jewel_sale_price{1.99f, 9.99f, 19.99f};
  static constexpr std::array<std::string_view, 3> kelvaris_dayjewel_100_List{
      "kelvaris_jewel7day_100", "kelvaris_jewel14day_100", "kelvaris_jewel30day_100"};
  static constexpr std::array<float, 3> kelvaris_jewelday_100_Price_List{7.99f, 11.99f, 19.99f};
  static constexpr std::array<std::string_view, 3> kelvaris_AdsRemove_100_List{
      "kelvaris_adremove7day_100", "kelvaris_adremove14day_100", "kelvaris_adremove30day_100"};
  static constexpr std::array<float, 3> kelvaris_AdsRemove_100_Price_List{7.99f, 11.99f, 19.99f};
  static constexpr std::string_view kelvaris_hero_1_100 = "kelvaris_hero_1_100";
  static constexpr std::string_view kelvaris_hero_2_100 = "kelvaris_hero_2_100";
  static constexpr std::string_view kelvaris_hero_4_100 = "kelvaris_hero_4_100";
  static constexpr float kelvaris_hero_4_100_price = 19.99f;
  static constexpr std::string_view kelvaris_hero_8_100 = "kelvaris_hero_8_100";
  static constexpr float kelvaris_hero_8_100_price = 29.99f;
  static constexpr std::array<std::string_view, 4> kelvaris_hero_sale_list{"kelvaris_hero_1_50", "kelvaris_hero_2_50",
                                                                           "kelvaris_hero_3_50", "kelvaris_hero_4_50"};
  static constexpr std::array<float, 4> kelvaris_hero_sale_list_price{4.99f, 4.99f, 1.99f, 9.99f};
  static constexpr std::string_view kelvaris_wing_8_100 = "kelvaris_wing_8_100";
  static constexpr float kelvaris_wing_8_100_price = 9.99f;
  static constexpr std::string_view kelvaris_growpack_100 = "kelvaris_growpack_100";
  static constexpr float kelvaris_growpack_100_price = 14.99f;
  static constexpr std::string_view kelvaris_thunderpack_100 = "kelvaris_thunderpack_100";
  static constexpr float kelvaris_thunderpack_100_price = 19.99f;
  static constexpr std::string_view kelvaris_thunderskillpack_100 = "kelvaris_thunderskillpack_100";
  static constexpr float kelvaris_thunderskillpack_100_price = 9.99f;
  static constexpr std::string_view kelvaris_petpack_100 = "kelvaris_petpack_100";
  static constexpr float kelvaris_petpack_100_price = 9.99f;
  static constexpr std::string_view kelvaris_skillpack_100 = "kelvaris_skillpack_100";
  static constexpr float kelvaris_skillpack_100_price = 9.99f;
  static constexpr std::string_view kelvaris_relicspack_100 = "kelvaris_relicspack_100";
  static constexpr float kelvaris_relicspack_100_price = 9.99f;
  static constexpr std::string_view kelvaris_halloweenpack_100 = "kelvaris_halloweenpack_100";
  static constexpr float kelvaris_halloweenpack_100_price = 29.99f;

  // ---- Lookups over the tables (Util_Constants.cpp)

  // The store's localised price text of the product, "" when the store has not listed it (or no engine runs).
  static std::string GetInAppPriceStr(std::string_view pid);
  // The KRW price of an exact product id; 0 for any other text.
  static int GetIapPriceKRW(std::string_view pid);
  // The set's table itself for set skills 2, 5, 8, 11 and 15; null for any other skill.
  static const SetItemIndices* GetSetItemIndexArray(int skillIdx);
  // The set skill of a set item: 15 above 19, else SET_ITEM_SKILL_ICON_IDX[itemIdx % 4]; -1 (no skill)
  // for a negative index.
  static int GetSetItemSkillIndex(int itemIdx);
  static eSkillType GetSetItemSkillType(int itemIdx) { return static_cast<eSkillType>(GetSetItemSkillIndex(itemIdx)); }
  // The set's video link, a setting ("framework.set_item_video.<skill>"); null for other skills.
  static std::optional<std::string> GetSetItemYoutubeLink(int skillIdx);
  // Heroes 1..8: 2, 2, 1, 3, 2, 2, 2, 4; 0 for any other index.
  static int GetHeroGrade(int heroIdx);
  static int GetNeedScrollCnt(int enhanceLv);
  static int GetThunderStageSkillCnt(int diff);
  static int GetHalloweenCnt(int diff);
  static int GetScrollCnt(int diff);
  static float GetTimeScale() { return 1.0f; }

  // ---- Number texts (Util_Texts.cpp), invariant culture

  // "0"; below a million in size the grouped digits; else whole millions, "." and the next two digits
  // (cut, not rounded) and "M": 1234567 → "1.23M". A value of -1000000 or less is "-" and the text of
  // its size.
  static std::string GetDamageText(int64_t data);
  // "0" for 0, else the digits grouped in threes by ",".
  static std::string GetThousandCommaText(int64_t data);
  static std::string GetThousandCommaText(uint64_t data);
  static std::string GetThousandCommaText(int32_t data);

  // ---- Time texts (Util_Texts.cpp)

  using TextLookup = std::function<std::string(std::string_view key)>;
  // A duration in words: days with "local_260", then " " + hours / minutes / seconds with "local_261",
  // "local_262", "local_263", each part only when not 0. `text` answers the text of a key.
  static std::string GetTime(const engine::TimeSpan& timeSpan, const TextLookup& text);
  // The same with the texts of LanguageManager (numbers only while no manager exists).
  static std::string GetTime(const engine::TimeSpan& timeSpan);
  // Clock text: [days:][hh:]mm:ss, the hour piece only when the hour of the day is not 0; "00:00" for 0
  // or less.
  static std::string GetReplaceTime3(int64_t second);

  // ---- Overflow guards and sums (Util_Math.cpp)

  // MAX_GOLD for a value above it or below 0 (a wrapped 32-bit amount).
  static int32_t IntFix(int32_t val);
  // The largest 64-bit value for a negative (wrapped) value.
  static int64_t LongFix(int64_t val);
  // n + (n+1) + ... + m as m(m+1)/2 - (n-1)n/2; nullopt when it does not fit 64 bits.
  static std::optional<int64_t> GetSumNfromM(int64_t n, int64_t m);

  // ---- Angles in degrees (Util_Math.cpp)

  // Direction angle from `from` to `to` in the x-y plane, minus 90, brought into [0, 360]: a node turned
  // about z by it has its up direction toward the point.
  static float GetZangleFromTwoPosition(engine::Vector3 from, engine::Vector3 to);
  // The same in the x-z plane.
  static float GetYangleFromTwoPosition(engine::Vector3 from, engine::Vector3 to);
  // X_AND_Y: the z angle; X_AND_Z: the y angle; any other value 0.
  static float GetAngleFromTwoPosition(engine::Vector3 from, engine::Vector3 to, AXIS axisMove);
  // 360 added while below 0, taken off while above 360 (360 stays 360). Not finite: NaN.
  static float GetNormalizedAngle(float angle);
  // Into [0, 360).
  static float Clamp0360(float eulerAngles);

  // Fisher-Yates with a fresh clock-seeded source.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    engine::Random random = engine::Random::FromClock();
    for (size_t k = list.size(); k > 1; --k) {
      size_t j = static_cast<size_t>(random.Range(0, static_cast<int>(k)));
      std::swap(list[j], list[k - 1]);
    }
  }

  // ---- Pooled effects and area attacks (Util_Pool.cpp), from MNObjectPool

  // The effect fxName from the object pool, under parent (null: the scene root) at pos (local under a
  // parent, else world), with that local scale, activated. Null for an empty name, a name the pool does
  // not hold, or no pool. direction is not used. The caller owns it until it returns to the pool.
  static engine::SceneObject* StartFX(engine::Vector3 pos, engine::Vector3 scale, std::string_view fxName,
                                      int direction, engine::SceneObject* parent);
  // The same with the local scale (direction x scale, scale, scale): -1 mirrors it horizontally.
  static engine::SceneObject* StartFX(engine::Vector3 pos, std::string_view fxName, float scale, int direction,
                                      engine::SceneObject* parent);

  // Kills and hits that did not kill.
  using KillCountCallback = std::function<void(int, int)>;
  // A pooled "ColliderAttack" at world position pos, local scale 1, armed for unitEntity with a circle of
  // radius collSize: each unit hit once, no hit effect. Null (logged) without the pool item or its
  // area-attack component.
  static engine::SceneObject* OnColliderAttack(Entity* unitEntity, float collSize, engine::Vector3 pos,
                                               const HitInfo& hitInfo, bool update,
                                               KillCountCallback callBackKillCount);
  // The same with a re-hit period (-1: never again), a hit effect and its scale.
  static engine::SceneObject* OnColliderAttackDuration(Entity* unitEntity, float collSize, engine::Vector3 pos,
                                                       const HitInfo& hitInfo, bool update,
                                                       KillCountCallback callBackKillCount, float duration,
                                                       std::string hitFxName, float fxScale);

  // ---- Camera shake (Util_Shake.cpp)

  // Shakes the battle camera (MNTimer::ins->_camInGame) for _dur seconds after delay seconds of real time
  // (drawing from a random source of its own, so the battle's rolls do not depend on the setting),
  // factor world units each way; hosted on MNGame::ins, so it ends with the stage controller. Nothing
  // while the plain preference "CAMERA_SHAKE" is not 0, or without the controller or the camera. y and z
  // come back to where they were when the shake began.
  static void StartNewEarthQuake(float _dur, float delay, float factor);
  // The shake routine StartNewEarthQuake starts.
  static engine::Routine NewEarthQuake(float _dur, float delay, float factor);

  // ---- Preference flags (Util_Prefs.cpp)

  // The plain preference HALLOWEEN_PACK_BUY (default 0) is 1.
  static bool IsHalloweenPackBuy();

  // ---- Relic and arena rules (Util_Rules.cpp)

  // Skills 2, 5, 8, 11 with relic 23, 24, 25, 26 equipped in the unit's current preset.
  static bool IsHpRelicsSkill(eSkillType skillType, const Entity* entity);
  // The player's own arena tier id, moved by a uniform -1, 0 or +1 unless it is 0 or has no sub-grades.
  static int GetAiRankIdx();

  // ---- Text cipher of stored filter assets (Util_Cipher.cpp)
  //
  // AES-128-CBC with PKCS#7 of the UTF-8 text; key and IV are the same 16 bytes: the key's UTF-8 bytes
  // cut to 16 or filled up with zero bytes; the cipher bytes travel as Base64.

  // Null only when the cipher fails (logged).
  static std::optional<std::string> Encrypt(std::string_view textToEncrypt, std::string_view key);
  // Null when the text is not Base64 or not a whole cipher text under that key. Invalid UTF-8 in the
  // plain bytes reads as U+FFFD.
  static std::optional<std::string> Decrypt(std::string_view textToDecrypt, std::string_view key);
  // The key of the filter assets: the setting "framework.text_cipher_key"; null (logged) when not set.
  static std::optional<std::string> TextCipherKey();
};

}  // namespace kelvaris
