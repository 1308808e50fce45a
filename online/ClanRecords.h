/*
 * Describes the clan operations as plain records that turn into JSON and back. A request extends
 * RequestBase, so its own fields follow the envelope's uid, v, p and d in the body. An answer
 * extends ResponseBase and adds one optional payload, built from clan, member, join request and
 * post box rows. Member names serve as the JSON keys, and the macro list at the end of a class
 * gives the order in which they are written. A new field therefore needs both its declaration and
 * its entry in that list.
 */
#pragma once
// The "clan/..." requests, their answers and the records the answers carry.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/player/NewUserData.h"
#include "framework/Language.h"
#include "online/ClanJoinType.h"
#include "online/RequestBase.h"
#include "online/ResponseBase.h"

// ---- Requests

#define KELVARIS_CLAN_REQUEST_CTORS(Class) \
  Class() = default;                       \
  explicit Class(int32_t uid) : RequestBase(uid) {}

// Has no field of its own, so the body that goes to clan/myinfo is just the envelope.
class ClanLobbyInfoRequest : public RequestBase {
 public:
  // Adds a default constructor and an explicit one that hands the uid to the envelope; being
  // explicit, it keeps a bare integer from turning into a request unnoticed.
  KELVARIS_CLAN_REQUEST_CTORS(ClanLobbyInfoRequest)
  KELVARIS_INFO_RECORD(ClanLobbyInfoRequest, KELVARIS_BASE(RequestBase))
};

// Enums and flags are held here as text, so the caller converts them first: ClanJoinType::PERMIT
// becomes "PERMIT" and a private clan "N". The record itself does not check that a text is a valid
// name.
class CreateClanRequest : public RequestBase {
 public:
  std::string clan_name;
  std::string is_public;  // "Y" / "N"
  std::string join_type;  // a ClanJoinType name
  int32_t join_trophy = 0;
  std::string preset;
  std::string lang;                   // a Language name
  // An empty optional is written as "region":null and not left out, so the key still appears in
  // the body between lang and description.
  std::optional<std::string> region;  // never set
  std::string description;
  std::string notice;

  KELVARIS_CLAN_REQUEST_CTORS(CreateClanRequest)
  KELVARIS_INFO_RECORD(CreateClanRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(clan_name),
                       KELVARIS_FIELD(is_public), KELVARIS_FIELD(join_type), KELVARIS_FIELD(join_trophy),
                       KELVARIS_FIELD(preset), KELVARIS_FIELD(lang), KELVARIS_FIELD(region),
                       KELVARIS_FIELD(description), KELVARIS_FIELD(notice))
};

// The kind of filter travels as an enumerator name, so ClanSearchType::clan_name goes out as
// "clan_name". Renaming an enumerator there changes what is sent.
class ClanListRequest : public RequestBase {
 public:
  std::string filter_type;  // a ClanSearchType name
  std::string filter_value;

  KELVARIS_CLAN_REQUEST_CTORS(ClanListRequest)
  KELVARIS_INFO_RECORD(ClanListRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(filter_type),
                       KELVARIS_FIELD(filter_value))
};

// Both clan/request/join and clan/permit/join take a body of this shape; the path alone tells
// asking from joining directly.
class ClanJoinRequest : public RequestBase {
 public:
  int32_t clan_id = 0;

  KELVARIS_CLAN_REQUEST_CTORS(ClanJoinRequest)
  KELVARIS_INFO_RECORD(ClanJoinRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(clan_id))
};

class CancelClanJoinRequest : public RequestBase {
 public:
  int32_t request_id = 0;

  KELVARIS_CLAN_REQUEST_CTORS(CancelClanJoinRequest)
  KELVARIS_INFO_RECORD(CancelClanJoinRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(request_id))
};

class AcceptClanJoinRequest : public RequestBase {
 public:
  // The id that ClanJoinResult gave the applicant and that ClanRequestJoin shows to the clan; it
  // is not a player's uid.
  int32_t request_id = 0;
  // One request serves both outcomes, so a refusal is the same body with "N".
  std::string is_accepted;  // "Y" / "N"

  KELVARIS_CLAN_REQUEST_CTORS(AcceptClanJoinRequest)
  KELVARIS_INFO_RECORD(AcceptClanJoinRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(request_id),
                       KELVARIS_FIELD(is_accepted))
};

class BanishClanMemberRequest : public RequestBase {
 public:
  // The uid of the member acted on, while the envelope's uid is the player who sends the request.
  int32_t crew_uid = 0;

  KELVARIS_CLAN_REQUEST_CTORS(BanishClanMemberRequest)
  KELVARIS_INFO_RECORD(BanishClanMemberRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(crew_uid))
};

class ClanMemberListRequest : public RequestBase {
 public:
  // Names the clan outright, so the list does not depend on the sender's own membership; the
  // server test reads it again after the joiner has left.
  int32_t clan_id = 0;

  KELVARIS_CLAN_REQUEST_CTORS(ClanMemberListRequest)
  KELVARIS_INFO_RECORD(ClanMemberListRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(clan_id))
};

class ClanMemeberDetailRequest : public RequestBase {
 public:
  int32_t crew_uid = 0;

  KELVARIS_CLAN_REQUEST_CTORS(ClanMemeberDetailRequest)
  KELVARIS_INFO_RECORD(ClanMemeberDetailRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(crew_uid))
};

// Unlike CreateClanRequest it has a clan_id but no name, language or region. There is no way to
// mark a field as unchanged: a text left unfilled goes out as "", so callers fill in the current
// values as well.
class ModifyClanInfoRequest : public RequestBase {
 public:
  int32_t clan_id = 0;
  std::string is_public;  // "Y" / "N"
  std::string join_type;  // a ClanJoinType name
  int32_t join_trophy = 0;
  std::string preset;
  std::string description;
  std::string notice;

  KELVARIS_CLAN_REQUEST_CTORS(ModifyClanInfoRequest)
  KELVARIS_INFO_RECORD(ModifyClanInfoRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(clan_id),
                       KELVARIS_FIELD(is_public), KELVARIS_FIELD(join_type), KELVARIS_FIELD(join_trophy),
                       KELVARIS_FIELD(preset), KELVARIS_FIELD(description), KELVARIS_FIELD(notice))
};

class ChangeClanMemeberTierRequest : public RequestBase {
 public:
  int32_t crew_uid = 0;
  // A plain number with no range check in the record. For scale, a clan's founder holds tier 10.
  int32_t crew_tier = 0;

  KELVARIS_CLAN_REQUEST_CTORS(ChangeClanMemeberTierRequest)
  KELVARIS_INFO_RECORD(ChangeClanMemeberTierRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(crew_uid),
                       KELVARIS_FIELD(crew_tier))
};

class ClanAttandanceRequest : public RequestBase {
 public:
  int32_t exp = 0;

  KELVARIS_CLAN_REQUEST_CTORS(ClanAttandanceRequest)
  KELVARIS_INFO_RECORD(ClanAttandanceRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(exp))
};

class ClanPostBoxListRequest : public RequestBase {
 public:
  // While unset it is written as null, so the key stays in the body.
  std::optional<std::string> country;  // the language text of the player's user record; may be null

  KELVARIS_CLAN_REQUEST_CTORS(ClanPostBoxListRequest)
  KELVARIS_INFO_RECORD(ClanPostBoxListRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(country))
};

class ClanPostBoxRewardRequest : public RequestBase {
 public:
  int32_t post_id = 0;

  KELVARIS_CLAN_REQUEST_CTORS(ClanPostBoxRewardRequest)
  KELVARIS_INFO_RECORD(ClanPostBoxRewardRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(post_id))
};

// Spells the reward out as type text, id and count beside pid and exp. reward_type is a plain
// string here, so a misspelt name is not caught when the record is filled.
class ClanPurchaseRequest : public RequestBase {
 public:
  int32_t pid = 0;
  int32_t exp = 0;
  std::string reward_type;
  int32_t reward_id = 0;
  int32_t reward_count = 0;

  KELVARIS_CLAN_REQUEST_CTORS(ClanPurchaseRequest)
  KELVARIS_INFO_RECORD(ClanPurchaseRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(pid), KELVARIS_FIELD(exp),
                       KELVARIS_FIELD(reward_type), KELVARIS_FIELD(reward_id), KELVARIS_FIELD(reward_count))
};

#undef KELVARIS_CLAN_REQUEST_CTORS

// ---- Payloads

class ClanData {
 public:
  int32_t clan_id = 0;
  std::string clan_name;
  // Held as an enum, unlike the text in the requests. The ByName mark in the list below makes
  // "PERMIT" read into the enum and be written back as that name; lang works the same way.
  ClanJoinType join_type = ClanJoinType::APPROVAL;
  int32_t join_trophy = 0;
  int32_t members = 0;
  int32_t max_members = 0;
  int32_t clan_level = 0;
  int32_t clan_exp = 0;
  // Stays the text "Y" or "N", so compare it with those and do not treat it as a bool.
  std::string is_public;
  ::Language lang = ::Language::NONE;
  std::string preset;
  std::string description;
  std::string notice;
  std::string created;
  int32_t attendance = 0;
  // The spelling differs from its neighbours because the member name is also the JSON key;
  // renaming it would change the wire form.
  int32_t existsPosts = 0;

  // This order is the key order of the written text. The round-trip test compares whole strings,
  // so moving or dropping an entry makes it fail.
  KELVARIS_SERIAL(ClanData, KELVARIS_FIELD(clan_id), KELVARIS_FIELD(clan_name), KELVARIS_FIELD(join_type, ByName),
                  KELVARIS_FIELD(join_trophy), KELVARIS_FIELD(members), KELVARIS_FIELD(max_members),
                  KELVARIS_FIELD(clan_level), KELVARIS_FIELD(clan_exp), KELVARIS_FIELD(is_public),
                  KELVARIS_FIELD(lang, ByName), KELVARIS_FIELD(preset), KELVARIS_FIELD(description),
                  KELVARIS_FIELD(notice), KELVARIS_FIELD(created), KELVARIS_FIELD(attendance),
                  KELVARIS_FIELD(existsPosts))
};

// One row type for a player's own membership, for another member's detail and for the crew list;
// uid says whose row it is.
class ClanMemberData {
 public:
  int32_t uid = 0;
  int32_t clan_id = 0;
  int32_t tier = 0;
  int32_t level = 0;
  int32_t exp = 0;
  int32_t clan_coin = 0;
  // An integer, whereas created below is text, so the two cannot be compared directly.
  int32_t join_date = 0;
  int32_t bronze_box = 0;
  int32_t silver_box = 0;
  int32_t gold_box = 0;
  std::string created;
  std::string nickname;
  int32_t trophy = 0;

  KELVARIS_SERIAL(ClanMemberData, KELVARIS_FIELD(uid), KELVARIS_FIELD(clan_id), KELVARIS_FIELD(tier),
                  KELVARIS_FIELD(level), KELVARIS_FIELD(exp), KELVARIS_FIELD(clan_coin), KELVARIS_FIELD(join_date),
                  KELVARIS_FIELD(bronze_box), KELVARIS_FIELD(silver_box), KELVARIS_FIELD(gold_box),
                  KELVARIS_FIELD(created), KELVARIS_FIELD(nickname), KELVARIS_FIELD(trophy))
};

class ClanLobbyInfo {
 public:
  std::optional<ClanData> clanInfo;  // null without a clan
  // Read independently of clanInfo: an answer may hold a clan and a null here, so check each one
  // before using it.
  std::optional<ClanMemberData> clanMemberInfo;

  KELVARIS_SERIAL(ClanLobbyInfo, KELVARIS_FIELD(clanInfo), KELVARIS_FIELD(clanMemberInfo))
};

class ClanRequestInfo {
 public:
  int32_t id = 0;
  int32_t clan_id = 0;
  // The spelling is part of the wire form. ClanRequestJoin uses sender_uid instead, so the two
  // rows cannot be read from each other's text.
  int32_t sander_uid = 0;
  int32_t status = 0;
  std::string created;

  KELVARIS_SERIAL(ClanRequestInfo, KELVARIS_FIELD(id), KELVARIS_FIELD(clan_id), KELVARIS_FIELD(sander_uid),
                  KELVARIS_FIELD(status), KELVARIS_FIELD(created))
};

// Joins the clans found with the searcher's own state. A player without a clan who finds one gets
// one entry in clanList while clanInfo stays empty.
class ClanDataList {
 public:
  std::vector<ClanData> clanList;
  std::optional<ClanRequestInfo> clanRequestInfo;
  std::optional<ClanData> clanInfo;
  std::optional<ClanMemberData> clanMemberInfo;

  KELVARIS_SERIAL(ClanDataList, KELVARIS_FIELD(clanList), KELVARIS_FIELD(clanRequestInfo), KELVARIS_FIELD(clanInfo),
                  KELVARIS_FIELD(clanMemberInfo))
};

class ClanJoinResult {
 public:
  int32_t request_id = 0;

  KELVARIS_SERIAL(ClanJoinResult, KELVARIS_FIELD(request_id))
};

// The clan's view of a pending join: the applicant's nickname and trophies to judge by, and the
// request_id to answer with.
class ClanRequestJoin {
 public:
  int32_t request_id = 0;
  int32_t sender_uid = 0;
  int32_t clan_id = 0;
  std::string created;
  std::string nickname;
  int32_t trophy = 0;

  KELVARIS_SERIAL(ClanRequestJoin, KELVARIS_FIELD(request_id), KELVARIS_FIELD(sender_uid), KELVARIS_FIELD(clan_id),
                  KELVARIS_FIELD(created), KELVARIS_FIELD(nickname), KELVARIS_FIELD(trophy))
};

// Wraps the rows because the answer's data is an object with the key "requestList", not a bare
// array.
class ClanRequestJoinList {
 public:
  std::vector<ClanRequestJoin> requestList;

  KELVARIS_SERIAL(ClanRequestJoinList, KELVARIS_FIELD(requestList))
};

class ClanMemeberDataList {
 public:
  std::vector<ClanMemberData> clanCrews;

  KELVARIS_SERIAL(ClanMemeberDataList, KELVARIS_FIELD(clanCrews))
};

// Pairs the clan's view of a member with the player's own record, so tier comes from crewInfo and
// the player's level from user.
class ClanMemeberDetailData {
 public:
  std::optional<ClanMemberData> crewInfo;
  // The member's user record in its wire form; SSUserData::Import makes the working copy of it.
  std::optional<NewUserData> user;

  KELVARIS_SERIAL(ClanMemeberDetailData, KELVARIS_FIELD(crewInfo), KELVARIS_FIELD(user))
};

// Both rows have the same type and are told apart by their key alone, so swapping the two names
// would still compile.
class ChangeClanMemeberTierData {
 public:
  std::optional<ClanMemberData> myClanMemberInfo;
  std::optional<ClanMemberData> crewClanMemberInfo;

  KELVARIS_SERIAL(ChangeClanMemeberTierData, KELVARIS_FIELD(myClanMemberInfo), KELVARIS_FIELD(crewClanMemberInfo))
};

class ClanExpChangeData {
 public:
  // An integer on the wire, not a JSON bool and not the "Y" / "N" text used for other flags.
  int32_t is_levelUp = 0;
  int32_t clan_exp = 0;
  int32_t clan_level = 0;

  KELVARIS_SERIAL(ClanExpChangeData, KELVARIS_FIELD(is_levelUp), KELVARIS_FIELD(clan_exp), KELVARIS_FIELD(clan_level))
};

// Payload of both the attendance and the purchase answer, so a changed field affects both.
class ClanExpResultData {
 public:
  std::optional<ClanData> clanInfo;
  std::optional<ClanExpChangeData> clanResult;

  KELVARIS_SERIAL(ClanExpResultData, KELVARIS_FIELD(clanInfo), KELVARIS_FIELD(clanResult))
};

class ClanPostBoxData {
 public:
  // The id that ClanPostBoxRewardRequest sends back to collect this post.
  int32_t post_id = 0;
  int32_t sender_uid = 0;
  std::string sender_nickname;
  std::string reward_type;
  int32_t tab = 0;
  int32_t reward_id = 0;
  int32_t reward_count = 0;
  std::string title;
  std::string desc;
  int32_t expire_time = 0;

  KELVARIS_SERIAL(ClanPostBoxData, KELVARIS_FIELD(post_id), KELVARIS_FIELD(sender_uid), KELVARIS_FIELD(sender_nickname),
                  KELVARIS_FIELD(reward_type), KELVARIS_FIELD(tab), KELVARIS_FIELD(reward_id),
                  KELVARIS_FIELD(reward_count), KELVARIS_FIELD(title), KELVARIS_FIELD(desc),
                  KELVARIS_FIELD(expire_time))
};

class ClanPostBoxDataList {
 public:
  std::vector<ClanPostBoxData> list;

  KELVARIS_SERIAL(ClanPostBoxDataList, KELVARIS_FIELD(list))
};

// Returns just the id. What the reward was stands in the ClanPostBoxData row, so a caller that
// needs it has to keep that row.
class ClanPostBoxResult {
 public:
  int32_t post_id = 0;

  KELVARIS_SERIAL(ClanPostBoxResult, KELVARIS_FIELD(post_id))
};

// ---- Answers

#define KELVARIS_CLAN_RESPONSE(Class, Data)                                   \
  class Class : public ResponseBase {                                         \
   public:                                                                    \
    std::optional<Data> data;                                                 \
    KELVARIS_SERIAL(Class, KELVARIS_BASE(ResponseBase), KELVARIS_FIELD(data)) \
  };

// Each line defines a whole answer class. There are two levels of null to check: data itself may
// be missing, or data may be present with a null inside, as when a player without a clan asks for
// clan info.
KELVARIS_CLAN_RESPONSE(MyClanInfo, ClanLobbyInfo)
KELVARIS_CLAN_RESPONSE(ClanDataListResponse, ClanDataList)
KELVARIS_CLAN_RESPONSE(ClanJoinResponse, ClanJoinResult)
KELVARIS_CLAN_RESPONSE(ClanRequestJoinListResponse, ClanRequestJoinList)
KELVARIS_CLAN_RESPONSE(ClanMemeberDataListResponse, ClanMemeberDataList)
KELVARIS_CLAN_RESPONSE(ClanMemeberDetailInfoResponse, ClanMemeberDetailData)
KELVARIS_CLAN_RESPONSE(ChangeClanMemeberTierResponse, ChangeClanMemeberTierData)
KELVARIS_CLAN_RESPONSE(ClanAttandanceResponse, ClanExpResultData)
KELVARIS_CLAN_RESPONSE(ClanPurchaseResponse, ClanExpResultData)
KELVARIS_CLAN_RESPONSE(ClanPostBoxListResponse, ClanPostBoxDataList)
KELVARIS_CLAN_RESPONSE(ClanPostBoxRewardResponse, ClanPostBoxResult)

#undef KELVARIS_CLAN_RESPONSE
