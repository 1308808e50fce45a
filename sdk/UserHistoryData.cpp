/*
 * Turns the ad records into JSON save entries and back. The history setters go through
 * ReadHistory, the record savers through SaveRecord, and the entries wait in three maps split by
 * value type. An entry is a snapshot: counting on after a save leaves it unchanged until the next
 * save under that key.
 */
#include "sdk/UserHistoryData.h"

#include "engine/core/Debug.h"
#include "engine/num/Num.h"
#include "engine/serial/Json.h"

namespace Zandrel {

namespace {

template <class R>
void ReadHistory(std::string_view json, R& record, std::string_view what) {
  if (json.empty()) {
    record = R{};
    return;
  }
  // There is no copy here to restore, so keeping the old record relies on FromJson leaving its
  // target alone when it fails.
  if (engine::serial::Status s = engine::serial::FromJson(json, record); !s) {
    Debug::LogError("The " + std::string(what) + " history does not read; it is kept as it was: " + s.message());
  }
}

}  // namespace

// _createdTime copies _updatedTime, which works because _updatedTime is declared first in the
// class; members are initialized in declaration order.
UserHistoryData::UserHistoryData() : _updatedTime(engine::DateTime::UtcNow()), _createdTime(_updatedTime) {}

void UserHistoryData::SetUpdatedTime(int64_t seconds) { _updatedTime = engine::DateTime::FromUnixSeconds(seconds); }

void UserHistoryData::SetCreatedTime(int64_t seconds) { _createdTime = engine::DateTime::FromUnixSeconds(seconds); }

int32_t UserHistoryData::DaysOfCreated() const {
  // A creation time 36 hours ahead of now gives -1.5 days, which rounds to -2, so the result can
  // be negative.
  return engine::num::ToInt32(engine::num::RoundHalfEven((engine::DateTime::UtcNow() - _createdTime).TotalDays()));
}

void UserHistoryData::SetBannerHistory(std::string_view json) { ReadHistory(json, _adBanner, "banner"); }
void UserHistoryData::SetInterstitialHistory(std::string_view json) {
  ReadHistory(json, _adInterstitial, "interstitial");
}
void UserHistoryData::SetRewaredAdHistory(std::string_view json) { ReadHistory(json, _adReward, "rewarded ad"); }
void UserHistoryData::SetMultipleAdHistory(std::string_view json) { ReadHistory(json, _adContinuous, "multiple ad"); }

UserHistoryData& UserHistoryData::SavePayCount() {
  _reservedSaveDataInt.insert_or_assign(std::string(kPayCountKey), _payCount);
  return *this;
}

UserHistoryData& UserHistoryData::SavePayPrice() {
  _reservedSaveDataFloat.insert_or_assign(std::string(kPayPriceKey), _payPrice);
  return *this;
}

template <class R>
UserHistoryData& UserHistoryData::SaveRecord(std::string_view key, const R& record) {
  _reservedSaveDataStr.insert_or_assign(std::string(key), engine::serial::ToJson(record));
  return *this;
}

UserHistoryData& UserHistoryData::SaveBannerHistory() { return SaveRecord(kBannerKey, _adBanner); }
UserHistoryData& UserHistoryData::SaveInterstitialHistory() { return SaveRecord(kInterstitialKey, _adInterstitial); }
UserHistoryData& UserHistoryData::SaveRewardedAdHistory() { return SaveRecord(kRewardKey, _adReward); }
UserHistoryData& UserHistoryData::SaveMultipleAdHistory() { return SaveRecord(kContinuousKey, _adContinuous); }

void UserHistoryData::OnCompleteSave(bool success) {
  if (!success) Debug::LogError("Failed history data.");
}

}  // namespace Zandrel
