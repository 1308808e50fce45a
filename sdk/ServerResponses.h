/*
 * Holds the records as plain data: members with zero or empty defaults, followed by a serial list
 * that repeats the member names as keys. Several answers put a result code beside a data record,
 * and others carry their fields at the top level. Records are nested by value, so an inner record
 * has to be defined above the answer that contains it. ProtocolModel lists no fields, so deriving
 * from it adds no keys.
 */
#pragma once
// The legacy server's declared answer formats (the studio server's own records; this game reads none
// of them but the error). Keys are read exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"
#include "sdk/ResponseError.h"

namespace Zandrel {

// Payload of ResponseAuth, found under its data key. isNew is spelled unlike its snake-case
// neighbours; since the member name is the key, tidying it would change the key.
struct AuthData {
  int32_t created = 0;
  int32_t isNew = 0;
  std::string token;
  int32_t uid = 0;
  double time = 0.0;
  int32_t save_duration = 0;
  KELVARIS_SERIAL(AuthData, ExactKeys, KELVARIS_FIELD(created), KELVARIS_FIELD(isNew), KELVARIS_FIELD(token),
                  KELVARIS_FIELD(uid), KELVARIS_FIELD(time), KELVARIS_FIELD(save_duration))
};

// A fresh record already has code 0, uid 0 and an empty token, so code 0 alone does not show that
// an answer was read. ResponseErrorDetail, in contrast, keeps its code inside the error object.
struct ResponseAuth : ProtocolModel {
  int32_t code = 0;
  AuthData data;
  KELVARIS_SERIAL(ResponseAuth, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(code), KELVARIS_FIELD(data))
};

struct VersionData {
  int32_t status = 0;
  // Text, so comparing two versions as strings goes character by character: "1.10" sorts before
  // "1.9".
  std::string app_version;
  KELVARIS_SERIAL(VersionData, ExactKeys, KELVARIS_FIELD(status), KELVARIS_FIELD(app_version))
};

struct ResponseVersion : ProtocolModel {
  int32_t code = 0;
  VersionData data;
  KELVARIS_SERIAL(ResponseVersion, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(code), KELVARIS_FIELD(data))
};

// Every field is text, value included, so a reader that needs a number has to parse it. The key
// type is text here but a 32-bit integer in NotiData.
struct ResponseABTest : ProtocolModel {
  std::string states;
  std::string type;
  std::string target;
  std::string value;
  KELVARIS_SERIAL(ResponseABTest, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(states), KELVARIS_FIELD(type),
                  KELVARIS_FIELD(target), KELVARIS_FIELD(value))
};

struct ResponseAdNetwork : ProtocolModel {
  std::string AOS;
  std::string IOS;
  KELVARIS_SERIAL(ResponseAdNetwork, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(AOS), KELVARIS_FIELD(IOS))
};

struct PostData {
  int32_t id = 0;
  int32_t uid = 0;
  int32_t sender_type = 0;
  int32_t sender_uid = 0;
  std::string sender_name;
  // The reward is described by three separate integers that default to 0, so a record without a
  // reward cannot be told from one whose reward values were sent as 0.
  int32_t reward_type = 0;
  int32_t reward_key = 0;
  int32_t reward_cnt = 0;
  int32_t is_opened = 0;
  std::string title;
  std::string message;
  std::string expired;
  std::string created;
  int32_t pushType = 0;
  KELVARIS_SERIAL(PostData, ExactKeys, KELVARIS_FIELD(id), KELVARIS_FIELD(uid), KELVARIS_FIELD(sender_type),
                  KELVARIS_FIELD(sender_uid), KELVARIS_FIELD(sender_name), KELVARIS_FIELD(reward_type),
                  KELVARIS_FIELD(reward_key), KELVARIS_FIELD(reward_cnt), KELVARIS_FIELD(is_opened),
                  KELVARIS_FIELD(title), KELVARIS_FIELD(message), KELVARIS_FIELD(expired), KELVARIS_FIELD(created),
                  KELVARIS_FIELD(pushType))
};

struct NotiData {
  int32_t id = 0;
  std::string posted;
  std::string country;
  std::string device;
  std::string thumbnail;
  std::string title;
  std::string desc;
  std::string link;
  int32_t type = 0;
  std::string start_date;
  std::string end_date;
  std::string created;
  std::string modified;
  KELVARIS_SERIAL(NotiData, ExactKeys, KELVARIS_FIELD(id), KELVARIS_FIELD(posted), KELVARIS_FIELD(country),
                  KELVARIS_FIELD(device), KELVARIS_FIELD(thumbnail), KELVARIS_FIELD(title), KELVARIS_FIELD(desc),
                  KELVARIS_FIELD(link), KELVARIS_FIELD(type), KELVARIS_FIELD(start_date), KELVARIS_FIELD(end_date),
                  KELVARIS_FIELD(created), KELVARIS_FIELD(modified))
};

// An empty list is the default, so an answer with no notices looks the same as a record that was
// not filled.
struct ResponseNotice : ProtocolModel {
  std::vector<NotiData> notice;
  KELVARIS_SERIAL(ResponseNotice, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(notice))
};

struct ResponseDailyStart : ProtocolModel {
  int32_t daily_end_timestamp = 0;
  KELVARIS_SERIAL(ResponseDailyStart, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(daily_end_timestamp))
};

// serverTime is text here but a 64-bit integer in ResponseStageEnd, so the two answers cannot
// share one reader for that key.
struct ResponseTime : ProtocolModel {
  std::string serverTime;
  KELVARIS_SERIAL(ResponseTime, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(serverTime))
};

// Inner record of ResponseStageEnd. level_up is text while level is a number, so the two are not
// interchangeable despite the close names.
struct ResponseStageEndReward {
  std::string level_up;
  int32_t level = 0;
  int32_t add_exp = 0;
  int32_t add_powder = 0;
  int32_t add_token = 0;
  KELVARIS_SERIAL(ResponseStageEndReward, ExactKeys, KELVARIS_FIELD(level_up), KELVARIS_FIELD(level),
                  KELVARIS_FIELD(add_exp), KELVARIS_FIELD(add_powder), KELVARIS_FIELD(add_token))
};

struct ResponseLocalData : ProtocolModel {
  std::string soul_data;
  std::string jewel_data;
  // The same five item names and types are in ResponseUser. A sixth would need both a member and
  // an entry in the serial list.
  std::string item1;
  std::string item2;
  std::string item3;
  std::string item4;
  std::string item5;
  KELVARIS_SERIAL(ResponseLocalData, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(soul_data),
                  KELVARIS_FIELD(jewel_data), KELVARIS_FIELD(item1), KELVARIS_FIELD(item2), KELVARIS_FIELD(item3),
                  KELVARIS_FIELD(item4), KELVARIS_FIELD(item5))
};

// The reward sits one level down: the added exp is read from stage_reward.add_exp, not from the
// top of the answer.
struct ResponseStageEnd : ProtocolModel {
  int64_t serverTime = 0;
  ResponseStageEndReward stage_reward;
  KELVARIS_SERIAL(ResponseStageEnd, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(serverTime),
                  KELVARIS_FIELD(stage_reward))
};

// One element of the shop_info list below. The member names start with capitals, unlike the
// snake-case names around them, and they are the keys, so renaming Pid to pid would change the key
// looked for.
struct ResponseEventShopInfoData : ProtocolModel {
  std::string Posted;
  std::string StartDateKey;
  std::string EndDateKey;
  std::string Icon;
  std::string Thumbnail;
  std::string Pid;
  std::string Lid;
  int32_t Index = 0;
  int32_t Rno = 0;
  int32_t Type = 0;
  int32_t GoodsIdx = 0;
  int32_t Count = 0;
  int32_t LimitedCount = 0;
  int32_t PriceType = 0;
  int32_t Price = 0;
  int32_t SaleRate = 0;
  KELVARIS_SERIAL(ResponseEventShopInfoData, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(Posted),
                  KELVARIS_FIELD(StartDateKey), KELVARIS_FIELD(EndDateKey), KELVARIS_FIELD(Icon),
                  KELVARIS_FIELD(Thumbnail), KELVARIS_FIELD(Pid), KELVARIS_FIELD(Lid), KELVARIS_FIELD(Index),
                  KELVARIS_FIELD(Rno), KELVARIS_FIELD(Type), KELVARIS_FIELD(GoodsIdx), KELVARIS_FIELD(Count),
                  KELVARIS_FIELD(LimitedCount), KELVARIS_FIELD(PriceType), KELVARIS_FIELD(Price),
                  KELVARIS_FIELD(SaleRate))
};

// The end time and the date stand outside the list, given once for all its elements. The end time
// is 64 bits wide, the date only 32.
struct ResponseEventShopInfo : ProtocolModel {
  std::vector<ResponseEventShopInfoData> shop_info;
  int64_t event_shop_end_time = 0;
  int32_t event_shop_date = 0;
  KELVARIS_SERIAL(ResponseEventShopInfo, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(shop_info),
                  KELVARIS_FIELD(event_shop_end_time), KELVARIS_FIELD(event_shop_date))
};

// pay_count, pay_price and the four ad_ names equal the entry keys in UserHistoryData, and the
// types agree with its three maps: integer, float and text. A rename on one side would break that
// match.
struct ResponseUser : ProtocolModel {
  std::string name;
  int32_t coin = 0;
  int32_t device_check = 0;
  int32_t energy = 0;
  int32_t energy_max = 0;
  // Three names that differ only at the end have three types: the date is text, the timestamp is
  // 64-bit and energy_refresh_time is 32-bit.
  std::string energy_refresh_date;
  int64_t energy_refresh_timestamp = 0;
  int32_t daily_end_timestamp = 0;
  int32_t energy_refresh_time = 0;
  int32_t convert = 0;
  int32_t exp = 0;
  int32_t level = 0;
  // A number here, whereas token in AuthData and UserInfo is text.
  int32_t token = 0;
  int32_t powder = 0;
  int32_t cstone = 0;
  int32_t key_epic_ad_count = 0;
  int32_t key_normal = 0;
  int32_t key_normal_refresh = 0;
  int32_t key_normal_refresh_time = 0;
  int32_t key_epic = 0;
  int32_t key_epic_free = 0;
  int32_t key_epic_refresh = 0;
  int32_t key_epic_refresh_time = 0;
  int32_t enhance_weapon = 0;
  int32_t enhance_armor = 0;
  int32_t enhance_gauntlet = 0;
  int32_t enhance_shoes = 0;
  int32_t enhance_ring = 0;
  std::string item1;
  std::string item2;
  std::string item3;
  std::string item4;
  std::string item5;
  std::string record1;
  std::string record2;
  std::string record3;
  std::string idle1;
  std::string idle2;
  std::string idle3;
  int32_t pay_count = 0;
  float pay_price = 0.0f;
  int32_t play_count = 0;
  int32_t nru_impression = 0;
  // In UserHistoryData the entries with these names are texts that hold a JSON record, such as
  // {"click_count":1}. A value of that form is a string inside the answer, so it needs a second
  // parse.
  std::string ad_banner;
  std::string ad_interstitial;
  std::string ad_continuous;
  std::string ad_reward;
  std::string updated;
  std::string created;
  int32_t reg_timestamp = 0;
  KELVARIS_SERIAL(ResponseUser, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(name), KELVARIS_FIELD(coin),
                  KELVARIS_FIELD(device_check), KELVARIS_FIELD(energy), KELVARIS_FIELD(energy_max),
                  KELVARIS_FIELD(energy_refresh_date), KELVARIS_FIELD(energy_refresh_timestamp),
                  KELVARIS_FIELD(daily_end_timestamp), KELVARIS_FIELD(energy_refresh_time), KELVARIS_FIELD(convert),
                  KELVARIS_FIELD(exp), KELVARIS_FIELD(level), KELVARIS_FIELD(token), KELVARIS_FIELD(powder),
                  KELVARIS_FIELD(cstone), KELVARIS_FIELD(key_epic_ad_count), KELVARIS_FIELD(key_normal),
                  KELVARIS_FIELD(key_normal_refresh), KELVARIS_FIELD(key_normal_refresh_time), KELVARIS_FIELD(key_epic),
                  KELVARIS_FIELD(key_epic_free), KELVARIS_FIELD(key_epic_refresh),
                  KELVARIS_FIELD(key_epic_refresh_time), KELVARIS_FIELD(enhance_weapon), KELVARIS_FIELD(enhance_armor),
                  KELVARIS_FIELD(enhance_gauntlet), KELVARIS_FIELD(enhance_shoes), KELVARIS_FIELD(enhance_ring),
                  KELVARIS_FIELD(item1), KELVARIS_FIELD(item2), KELVARIS_FIELD(item3), KELVARIS_FIELD(item4),
                  KELVARIS_FIELD(item5), KELVARIS_FIELD(record1), KELVARIS_FIELD(record2), KELVARIS_FIELD(record3),
                  KELVARIS_FIELD(idle1), KELVARIS_FIELD(idle2), KELVARIS_FIELD(idle3), KELVARIS_FIELD(pay_count),
                  KELVARIS_FIELD(pay_price), KELVARIS_FIELD(play_count), KELVARIS_FIELD(nru_impression),
                  KELVARIS_FIELD(ad_banner), KELVARIS_FIELD(ad_interstitial), KELVARIS_FIELD(ad_continuous),
                  KELVARIS_FIELD(ad_reward), KELVARIS_FIELD(updated), KELVARIS_FIELD(created),
                  KELVARIS_FIELD(reg_timestamp))
};

struct ResponseSetEventProduct : ProtocolModel {
  ResponseUser user;
  KELVARIS_SERIAL(ResponseSetEventProduct, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(user))
};

struct ResponseCheckNicknameData : ProtocolModel {
  bool exist = false;
  KELVARIS_SERIAL(ResponseCheckNicknameData, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(exist))
};

// The text is under msg here but under message in ResponseErrorDetail; with exact keys neither
// name stands in for the other.
struct ResponseCheckNickname : ProtocolModel {
  int32_t code = 0;
  std::string msg;
  ResponseCheckNicknameData data;
  KELVARIS_SERIAL(ResponseCheckNickname, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(code),
                  KELVARIS_FIELD(msg), KELVARIS_FIELD(data))
};

struct UserInfo : ProtocolModel {
  int32_t uid = 0;
  std::string nickname;
  bool is_nickname = false;
  std::string login_device_id;
  int32_t version = 0;
  std::string token;
  std::string created;
  KELVARIS_SERIAL(UserInfo, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(uid), KELVARIS_FIELD(nickname),
                  KELVARIS_FIELD(is_nickname), KELVARIS_FIELD(login_device_id), KELVARIS_FIELD(version),
                  KELVARIS_FIELD(token), KELVARIS_FIELD(created))
};

struct ResponseSetNicknameData : ProtocolModel {
  UserInfo userInfo;
  KELVARIS_SERIAL(ResponseSetNicknameData, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(userInfo))
};

// Two levels of nesting: the nickname is at data.userInfo.nickname, with code and msg at the top.
// A default record gives code 0 and an empty nickname.
struct ResponseSetNickname : ProtocolModel {
  int32_t code = 0;
  std::string msg;
  ResponseSetNicknameData data;
  KELVARIS_SERIAL(ResponseSetNickname, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(code),
                  KELVARIS_FIELD(msg), KELVARIS_FIELD(data))
};

}  // namespace Zandrel
