#pragma once
// "postbox/list" and "postbox/reward".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/RequestBase.h"
#include "online/ResponseBase.h"

class PostBoxRequest : public RequestBase {
 public:
  std::optional<std::string> country;  // the language text of the player's user record; may be null

  PostBoxRequest() = default;
  explicit PostBoxRequest(int32_t uid) : RequestBase(uid) {}

  KELVARIS_INFO_RECORD(PostBoxRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(country))
};

// One mail.
class PostBoxData {
 public:
  int32_t post_id = 0;
  int32_t sender_uid = 0;       // not read
  std::string sender_nickname;  // not read
  std::string reward_type;      // "GOLD", "JEWEL", ..., or "WING_" / "SKILL_" / ... followed by the id
  int32_t reward_id = 0;        // not read
  std::string title;
  std::string desc;
  int32_t reward_count = 0;
  int32_t expire_time = 0;  // not read
  int32_t tab = 0;          // not read
  int32_t rewardCount = 0;  // copy of reward_count that the screen reads; not serialised

  KELVARIS_SERIAL(PostBoxData, KELVARIS_FIELD(post_id), KELVARIS_FIELD(sender_uid), KELVARIS_FIELD(sender_nickname),
                  KELVARIS_FIELD(reward_type), KELVARIS_FIELD(reward_id), KELVARIS_FIELD(title), KELVARIS_FIELD(desc),
                  KELVARIS_FIELD(reward_count), KELVARIS_FIELD(expire_time), KELVARIS_FIELD(tab))
};

class PostBoxInfo {
 public:
  std::vector<PostBoxData> list;

  KELVARIS_SERIAL(PostBoxInfo, KELVARIS_FIELD(list))
};

class PostBoxResponse : public ResponseBase {
 public:
  std::optional<PostBoxInfo> data;

  KELVARIS_SERIAL(PostBoxResponse, KELVARIS_BASE(ResponseBase), KELVARIS_FIELD(data))
};

class PostBoxRewardRequest : public RequestBase {
 public:
  int32_t post_id = 0;

  PostBoxRewardRequest() = default;
  explicit PostBoxRewardRequest(int32_t uid) : RequestBase(uid) {}

  KELVARIS_INFO_RECORD(PostBoxRewardRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(post_id))
};

class PostBoxReward {
 public:
  int32_t post_id = 0;  // the mail whose reward was granted

  KELVARIS_SERIAL(PostBoxReward, KELVARIS_FIELD(post_id))
};

class PostBoxRewardResponse : public ResponseBase {
 public:
  std::optional<PostBoxReward> data;

  KELVARIS_SERIAL(PostBoxRewardResponse, KELVARIS_BASE(ResponseBase), KELVARIS_FIELD(data))
};
