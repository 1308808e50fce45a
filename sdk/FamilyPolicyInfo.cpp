/*
 * Reads the age gate's settings with fallback ages of 13, 13 and 16, keeps the player's age in the
 * plain preferences, and derives the ad rating from it.
 */
#include "sdk/FamilyPolicyInfo.h"

#include "engine/core/Engine.h"
#include "engine/store/StoreSystem.h"

namespace Zandrel {

namespace {

engine::KeyValueStore& PlainStore() { return engine::Engine::Require().System<engine::StoreSystem>().plain(); }

}  // namespace

void FamilyPolicyInfo::Load(const AssetFields& f) {
  _studioId = f.String("_studioId");
  _appId = f.String("_appId");
  _productUrl = f.String("_productUrl");
  _developmentUrl = f.String("_developmentUrl");
  _allowedUserAge = f.Int("_allowedUserAge", 13);
  _COPPA_AGE = f.Int("_COPPA_AGE", 13);
  _GDPR_AGE = f.Int("_GDPR_AGE", 16);
}

int32_t FamilyPolicyInfo::GetUserAge() { return PlainStore().GetInt(kUserAgeKey, 0); }

void FamilyPolicyInfo::SaveUserAge(int32_t age) {
  engine::KeyValueStore& store = PlainStore();
  store.SetInt(kUserAgeKey, age);
  store.Save();
}

std::string FamilyPolicyInfo::UserAdRating() const {
  if (!EnabledFamilyPolicy) return "MA";
  const int32_t age = GetUserAge();
  // Age 0, meaning not yet asked, lands here too and gives the empty rating. The tests run
  // upwards, so 12 passes the first three and gives "T".
  if (age < 3) return "";
  if (age < 7) return "G";
  if (age < 12) return "PG";
  if (age < 18) return "T";
  return "MA";
}

}  // namespace Zandrel
