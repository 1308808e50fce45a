// The clan operations: eighteen "clan/..." endpoints, each with its answer rule.
#include <utility>

#include "data/player/MNData.h"
#include "engine/text/EnumNames.h"
#include "framework/Language.h"
#include "online/AnswerRule.h"
#include "online/ClanRecords.h"
#include "online/ClanSearchType.h"
#include "online/NetworkManager.h"
#include "online/ResponseBase.h"
#include "online/WireJson.h"

namespace {

using Done = std::function<void(bool, const std::optional<std::string>&)>;

// Flags travel as the letters "Y" and "N", not as JSON booleans.
const char* YesNo(bool value) { return value ? "Y" : "N"; }

// Code 200 with data, else an ERROR and null.
template <class Response, class T>
Done ByCode200(NetworkManager::Result<T> onResult) {
  // A refusal and a lost connection look the same to the caller: code 70000 gives (ERROR, null),
  // just as a timeout does. Use ByCode or WholeAnswer where the caller must know why.
  return [onResult = std::move(onResult)](bool success, const std::optional<std::string>& text) {
    Response answer;
    const NetworkState state = ReadAnswer(AnswerRule::Code200, success, text, answer, DataUse::Required);
    if (onResult) onResult(state, state == NetworkState::NORMAL ? std::move(answer.data) : std::nullopt);
  };
}

// Any well-formed answer: NORMAL and its code.
Done ByCode(NetworkManager::ClanCodeResult onResult) {
  return [onResult = std::move(onResult)](bool success, const std::optional<std::string>& text) {
    // The base record is enough, since nothing but the code is reported.
    ResponseBase answer;
    const NetworkState state = ReadAnswer(AnswerRule::CodePassedOn, success, text, answer);
    // NORMAL here does not mean accepted: a refusal with code 70000 arrives as (NORMAL, 70000), so
    // callers must compare the code with 200. The 0 stands for having no usable answer.
    if (onResult) onResult(state, state == NetworkState::NORMAL ? answer.code : 0);
  };
}

// Any well-formed answer: NORMAL and the whole record; the caller reads its code.
template <class Response>
Done WholeAnswer(NetworkManager::Result<Response> onResult) {
  return [onResult = std::move(onResult)](bool success, const std::optional<std::string>& text) {
    // Response is deduced from the callback, so the operations below call this without naming a
    // type.
    Response answer;
    const NetworkState state = ReadAnswer(AnswerRule::CodePassedOn, success, text, answer);
    if (onResult)
      onResult(state, state == NetworkState::NORMAL ? std::optional<Response>(std::move(answer)) : std::nullopt);
  };
}

// Any well-formed answer: NORMAL, its code and its data. A refusal carries no data; an acceptance
// without one is no acceptance the caller could act on.
Done JoinAnswer(NetworkManager::ClanJoinCallback onResult) {
  return [onResult = std::move(onResult)](bool success, const std::optional<std::string>& text) {
    ClanJoinResponse answer;
    NetworkState state = ReadAnswer(AnswerRule::CodePassedOn, success, text, answer);
    // Code 200 without data becomes (ERROR, 0, null), but code 70000 without data stays (NORMAL,
    // 70000, null). The check precedes the callback test, so the warning is logged even when
    // nobody listens.
    if (state == NetworkState::NORMAL && answer.code == 200 && !answer.data) {
      Debug::LogWarning("ClanJoinResponse without data");
      state = NetworkState::ERROR;
    }
    if (!onResult) return;
    if (state != NetworkState::NORMAL) {
      // A literal 0 is passed because answer.code may still hold 200 when the data was missing,
      // and that would read as an acceptance.
      onResult(NetworkState::ERROR, 0, std::nullopt);
    } else {
      onResult(state, answer.code, std::move(answer.data));
    }
  };
}

}  // namespace

void NetworkManager::GetClanLobbyInfo(Result<ClanLobbyInfo> onResult) {
  // The named type is the answer record; what the caller receives is its data member, a
  // ClanLobbyInfo.
  PostJson("clan/myinfo", true, WireJson::Write(ClanLobbyInfoRequest(uid)), ByCode200<MyClanInfo>(std::move(onResult)));
}

void NetworkManager::CreateClan(const std::string& clanName, bool isPublic, ClanJoinType joinAllowType,
                                int32_t joinTrophyHurdle, const std::string& emblemPreset, ::Language lang,
                                const std::string& description, const std::string& notice, ClanCodeResult onResult) {
  CreateClanRequest request(uid);
  request.clan_name = clanName;
  request.is_public = YesNo(isPublic);
  // Enums are sent by name, not by number, so renaming an enumerator changes the request while
  // reordering them does not.
  request.join_type = engine::text::EnumToString(joinAllowType);
  request.join_trophy = joinTrophyHurdle;
  request.preset = emblemPreset;
  request.lang = engine::text::EnumToString(lang);
  request.description = description;
  request.notice = notice;
  // No field is checked here. A rejected clan comes back as NORMAL with the server's code, not as
  // ERROR.
  PostJson("clan/create", true, WireJson::Write(request), ByCode(std::move(onResult)));
}

void NetworkManager::GetClanList(ClanSearchType searchType, const std::string& searchValue,
                                 Result<ClanDataList> onResult) {
  ClanListRequest request(uid);
  // Type and value are sent as a pair and the server does the searching; nothing is filtered on
  // this side.
  request.filter_type = engine::text::EnumToString(searchType);
  request.filter_value = searchValue;
  PostJson("clan/list", true, WireJson::Write(request), ByCode200<ClanDataListResponse>(std::move(onResult)));
}

void NetworkManager::RequestJoinClan(int32_t clanId, ClanJoinCallback onResult) {
  ClanJoinRequest request(uid);
  request.clan_id = clanId;
  // This call and JoinClan send the same record and read the answer the same way. The path alone
  // separates them, so swapping the two paths would still compile and run.
  PostJson("clan/request/join", true, WireJson::Write(request), JoinAnswer(std::move(onResult)));
}

void NetworkManager::JoinClan(int32_t clanId, ClanJoinCallback onResult) {
  ClanJoinRequest request(uid);
  request.clan_id = clanId;
  PostJson("clan/permit/join", true, WireJson::Write(request), JoinAnswer(std::move(onResult)));
}

void NetworkManager::CancelJoinClan(int32_t requestedJoinId, ClanCodeResult onResult) {
  CancelClanJoinRequest request(uid);
  // This is the id of the join request, not the clan's id that RequestJoinClan takes.
  request.request_id = requestedJoinId;
  PostJson("clan/request/cancel", true, WireJson::Write(request), ByCode(std::move(onResult)));
}

void NetworkManager::GetListOfRequestJoinClan(Result<ClanRequestJoinListResponse> onResult) {
  // The body is the bare envelope, so the server has just the uid and token to go by.
  PostJson("clan/request/list", true, WireJson::Write(RequestBase(uid)), WholeAnswer(std::move(onResult)));
}

void NetworkManager::AcceptRequestJoinClan(int32_t requestId, bool isAccepted, ClanCodeResult onResult) {
  AcceptClanJoinRequest request(uid);
  request.request_id = requestId;
  // One endpoint serves both decisions: "N" turns the request down, so a false here still sends a
  // call.
  request.is_accepted = YesNo(isAccepted);
  PostJson("clan/request/accept", true, WireJson::Write(request), ByCode(std::move(onResult)));
}

void NetworkManager::BanishClanMember(int32_t memberUID, ClanCodeResult onResult) {
  BanishClanMemberRequest request(uid);
  // Two ids travel in this body: the envelope's uid is the signed-in player, crew_uid the member
  // to remove. Exchanging them would aim the call at the caller.
  request.crew_uid = memberUID;
  PostJson("clan/banish", true, WireJson::Write(request), ByCode(std::move(onResult)));
}

void NetworkManager::GetClanMemeberList(int32_t clanId, Result<ClanMemeberDataList> onResult) {
  ClanMemberListRequest request(uid);
  // The clan is named explicitly, unlike in GetClanLobbyInfo, which sends no clan id.
  request.clan_id = clanId;
  PostJson("clan/crews", true, WireJson::Write(request), ByCode200<ClanMemeberDataListResponse>(std::move(onResult)));
}

void NetworkManager::LeaveClan(ClanCodeResult onResult) {
  // No clan id is sent; the request identifies the player alone. Success is code 200, not merely
  // NORMAL.
  PostJson("clan/leave", true, WireJson::Write(RequestBase(uid)), ByCode(std::move(onResult)));
}

void NetworkManager::GetClanMemberDetailInfo(int32_t crewUID, Result<ClanMemeberDetailData> onResult) {
  ClanMemeberDetailRequest request(uid);
  // As in BanishClanMember, the member goes into crew_uid and the uid in the envelope remains the
  // caller's.
  request.crew_uid = crewUID;
  PostJson("clan/crews/info", true, WireJson::Write(request),
           ByCode200<ClanMemeberDetailInfoResponse>(std::move(onResult)));
}

void NetworkManager::SetClanInfo(int32_t clanId, bool isPublic, ClanJoinType joinAllowType, int32_t joinTrophyHurdle,
                                 const std::string& emblemPreset, const std::string& description,
                                 const std::string& notice, ClanCodeResult onResult) {
  // All six settings go out each time, and none can be marked as unchanged, so pass the current
  // value for those that should stay. Unlike CreateClan, this sends neither name nor language.
  ModifyClanInfoRequest request(uid);
  request.clan_id = clanId;
  request.is_public = YesNo(isPublic);
  request.join_type = engine::text::EnumToString(joinAllowType);
  request.join_trophy = joinTrophyHurdle;
  request.preset = emblemPreset;
  request.description = description;
  request.notice = notice;
  PostJson("clan/modify", true, WireJson::Write(request), ByCode(std::move(onResult)));
}

void NetworkManager::ChangeClanMemberTier(int32_t memberUID, int32_t nextTier,
                                          Result<ChangeClanMemeberTierResponse> onResult) {
  ChangeClanMemeberTierRequest request(uid);
  request.crew_uid = memberUID;
  request.crew_tier = nextTier;
  // The whole record is handed over so that the caller can read a refusal's code, which ByCode200
  // would drop.
  PostJson("clan/crews/tier", true, WireJson::Write(request), WholeAnswer(std::move(onResult)));
}

void NetworkManager::ClanAttandance(int32_t exp, Result<ClanAttandanceResponse> onResult) {
  ClanAttandanceRequest request(uid);
  request.exp = exp;
  // As with the other whole answers, NORMAL says just that a well-formed reply came; check its
  // code before using the rest.
  PostJson("clan/attendance", true, WireJson::Write(request), WholeAnswer(std::move(onResult)));
}

void NetworkManager::GetClanPostBoxList(Result<ClanPostBoxListResponse> onResult) {
  ClanPostBoxListRequest request(uid);
  // The request goes out without player data too, with the country left at its default.
  if (MNData* data = MNData::ins.get()) request.country = data->userData.lan;
  PostJson("clan/postbox/list", true, WireJson::Write(request), WholeAnswer(std::move(onResult)));
}

void NetworkManager::GetClanPostBoxReward(int32_t postId, Result<ClanPostBoxRewardResponse> onResult) {
  ClanPostBoxRewardRequest request(uid);
  request.post_id = postId;
  // Unlike GetPostBoxReward, which turns a refusal into ERROR, this reports it as NORMAL. Test the
  // record's code before granting the reward.
  PostJson("clan/postbox/reward", true, WireJson::Write(request), WholeAnswer(std::move(onResult)));
}

void NetworkManager::SetClanPurchase(int32_t pid, int32_t exp, const std::string& rewardType, int32_t rewardId,
                                     int32_t rewardCount, Result<ClanPurchaseResponse> onResult) {
  ClanPurchaseRequest request(uid);
  request.pid = pid;
  request.exp = exp;
  request.reward_type = rewardType;
  request.reward_id = rewardId;
  request.reward_count = rewardCount;
  // A refused purchase also arrives as NORMAL with a record, so act on the purchase only once that
  // record's code is 200.
  PostJson("clan/purchases", true, WireJson::Write(request), WholeAnswer(std::move(onResult)));
}
