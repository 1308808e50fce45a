// The endpoint operations: start-up calls, the save upload with its part builders, and the data
// endpoints.
#include <utility>

#include "data/player/BattleData.h"
#include "data/player/CompensationEnhanceData.h"
#include "data/player/MNData.h"
#include "data/player/NewUserData.h"
#include "data/player/TimeData.h"
#include "data/player/UserItemData.h"
#include "data/player/UserPetData.h"
#include "data/player/UserRelicsData.h"
#include "data/player/UserSkillData.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "framework/Language.h"
#include "framework/LanguageManager.h"
#include "online/AnswerRule.h"
#include "online/AuthLoginRecords.h"
#include "online/ConfigRecords.h"
#include "online/InfoBase.h"
#include "online/LobbyRecords.h"
#include "online/NetworkManager.h"
#include "online/NickNameRecords.h"
#include "online/PaymentRecords.h"
#include "online/PostBoxRecords.h"
#include "online/PurchaseData.h"
#include "online/RESTfulApi.h"
#include "online/RankingRecords.h"
#include "online/SaveRecords.h"
#include "online/VersionRecords.h"
#include "online/WireJson.h"

namespace {

// The raw text of a content file.
RESTfulApi::Callback ContentResult(NetworkManager::Result<std::string> onResult) {
  // Text passes through unread: no JSON is parsed and no answer code is looked at, so the caller
  // must judge the content. An empty file still arrives as NORMAL, because only the presence of
  // text is tested.
  return [onResult = std::move(onResult)](bool success, const std::optional<std::string>& text) {
    if (!onResult) return;
    if (success && text) {
      onResult(NetworkState::NORMAL, *text);
    } else {
      onResult(NetworkState::ERROR, std::nullopt);
    }
  };
}

// The answer's data by the operation's rule; nullopt unless NORMAL.
template <class Response, class T>
RESTfulApi::Callback DataResult(AnswerRule rule, DataUse use, NetworkManager::Result<T> onResult) {
  // T is deduced from the callback, so an operation names just its Response type. The answer is
  // read even when the callback is empty; only the report is skipped.
  return [rule, use, onResult = std::move(onResult)](bool success, const std::optional<std::string>& text) {
    Response answer;
    const NetworkState state = ReadAnswer(rule, success, text, answer, use);
    if (onResult) onResult(state, state == NetworkState::NORMAL ? std::move(answer.data) : std::nullopt);
  };
}

}  // namespace

// ---- Start-up calls

// Both callers read the data: an answer without it is a failed request, not a status to act on.
void NetworkManager::CheckVersion(Result<VersionInfo> onResult) {
  // The false leaves the bearer token out, so this call does not depend on AuthLogin having run.
  PostJson("version", false, WireJson::Write(InfoRequest()),
           DataResult<VersionInfoResponse>(AnswerRule::TransportOnly, DataUse::Required, std::move(onResult)));
}

void NetworkManager::GetConfig(Result<ServerConfig> onResult) {
  PostJson("config", false, WireJson::Write(RequestBase()),
           DataResult<ConfigResponse>(AnswerRule::TransportOnly, DataUse::Required, std::move(onResult)));
}

void NetworkManager::GetSpecData(int32_t version, Result<std::string> onResult) {
  // The version fills hole {0}: a pattern ending in "data/{0}" with version 12 asks for "data/12".
  // Content is fetched by a plain GET and does not go through PostJson, so it has neither request
  // record nor answer rule.
  StartRoutine(RESTfulApi::Get(engine::text::Format(cdn_REAL, version), std::nullopt,
                               ContentResult(std::move(onResult))));
}

void NetworkManager::GetLanguageData(int32_t version, Result<std::string> onResult) {
  const auto lm = LanguageManager::Instance();
  // Without a language manager the English content is requested, so the call still goes out and
  // reports.
  const ::Language language = lm ? lm->Language() : ::Language::EN;
  // Argument order matters: here the language name fills {0} and the version {1}, whereas the spec
  // pattern has the version in {0}.
  StartRoutine(RESTfulApi::Get(engine::text::Format(cdn_lan_REAL, engine::text::EnumToString(language), version),
                               std::nullopt, ContentResult(std::move(onResult))));
}

void NetworkManager::AuthLogin(const std::string& authID, const std::string& authPlatform,
                               Result<AuthLoginInfo> onResult) {
  AuthLoginRequest request;
  request.auth_id = authID;
  request.auth_platform = authPlatform;
  // DataResult is not used here because the identity has to be stored between reading the answer
  // and reporting it.
  PostJson("auth/login", false, WireJson::Write(request),
           [this, onResult = std::move(onResult)](bool success, const std::optional<std::string>& text) {
             AuthLoginResponse answer;
             // Without data there is no identity to store, so it is no sign-in.
             const NetworkState state =
                 ReadAnswer(AnswerRule::TransportOnly, success, text, answer, DataUse::Required);
             if (state == NetworkState::NORMAL) {
               // The token is registered as a secret before it is stored, so no later request can
               // put it into a log line unmasked. An absent or empty token has nothing to mask.
               if (answer.data->token && !answer.data->token->empty()) Debug::AddSecret(*answer.data->token);
               // Identity is stored before the callback runs, so the callback may start LobbyInfo
               // or another signed-in call at once. A failed login skips this block and leaves the
               // earlier identity in place.
               uid = answer.data->uid;
               token = answer.data->token;
               dayOfJoin = answer.data->joined_day;
             }
             if (onResult) onResult(state, state == NetworkState::NORMAL ? std::move(answer.data) : std::nullopt);
           });
}

// Needs a completed AuthLogin: uid is read while the body is built, and it is still 0 before
// sign-in.
void NetworkManager::LobbyInfo(Result<::LobbyInfo> onResult) {
  // Without data there is nothing to merge: taken as "no server save", it would start the account anew;
  // so would the empty data of a refused request.
  PostJson("users/lobby", true, WireJson::Write(RequestBase(uid)),
           DataResult<LobbyInfoResponse>(AnswerRule::Code200, DataUse::Required, std::move(onResult)));
}

// ---- Save upload

void NetworkManager::SaveDataAll(std::vector<std::shared_ptr<InfoBase>> dataList,
                                 std::function<void(NetworkState, int32_t)> onResult) {
  SaveDataListRequest request(uid);
  request.data_list = std::move(dataList);
  // The written text is what the duplicate check compares, so two saves count as the same only
  // when their bodies match byte for byte.
  std::string body = WireJson::Write(request);
  // Compared with the body handed over last, not the last accepted one: after X accepted and Y sent,
  // X must go again or Y would stay the server's.
  if (lastSave_ && lastSave_->body == body) {
    // The same body is still on its way. Its outcome is unknown, so this caller is queued and
    // answered from the first request's callback; saying DUPLICATED now would promise a save the
    // server may yet refuse.
    if (!lastSave_->answered) {
      lastSave_->waiting.push_back(std::move(onResult));
    } else if (onResult) {
      onResult(NetworkState::DUPLICATED, 0);
    }
    return;
  }
  // Each upload gets its own record, shared by lastSave_ and the answer's callback. The callback
  // can thus still reach its own waiting callers after a newer save has replaced lastSave_.
  auto handOver = std::make_shared<SaveHandOver>();
  handOver->body = body;
  // Must be set before PostJson: without a network the callback runs inside that call, and its
  // reset would otherwise come first and leave a failed body recorded as the last one.
  lastSave_ = handOver;
  saveReqeustJson = body;
  PostJson("users/data/save", true, std::move(body),
           [this, handOver, onResult = std::move(onResult)](bool success, const std::optional<std::string>& text) {
             EmptyResponse answer;
             NetworkState state = ReadAnswer(AnswerRule::CodePassedOn, success, text, answer);
             // The code has three sources. An answer {"code":70000} gives (NORMAL, 70000), HTTP
             // status 503 gives (ERROR, 503), and a reply that arrived but could not be accepted
             // as an answer gives (ERROR, 0).
             const int32_t code = state == NetworkState::NORMAL ? answer.code : (success ? 0 : TransportStatus(text));
             if (state != NetworkState::NORMAL) state = NetworkState::ERROR;
             const bool accepted = state == NetworkState::NORMAL && code == 200;
             // Set before any callback runs: a callback that saves the same body again must not
             // join a waiting list that has already been taken.
             handOver->answered = true;
             // A failed or refused body left nothing on the server: the same text must go out again.
             if (!accepted && lastSave_ == handOver) {
               // The pointer test limits the reset to this upload's own record. If X fails after Y
               // was handed over, lastSave_ belongs to Y and has to stay, or a repeat of Y would
               // be sent twice.
               lastSave_.reset();
               saveReqeustJson.clear();
             }
             // Moving the list out also empties the record, which stays in lastSave_ after an
             // acceptance and would otherwise hold on to the callbacks.
             auto waiting = std::move(handOver->waiting);
             if (onResult) onResult(state, code);
             for (auto& wait : waiting) {
               if (!wait) continue;
               // Waiting callers hear DUPLICATED just for an accepted body. For a refusal such as
               // 70000 they get the first caller's own result, (NORMAL, 70000), so they can tell
               // that nothing was saved.
               if (accepted) {
                 wait(NetworkState::DUPLICATED, 0);
               } else {
                 wait(state, code);
               }
             }
           });
}

template <class T>
std::shared_ptr<InfoBase> NetworkManager::Part(const char* category, const T& data) const {
  // The uid is taken when the part is built, not when it is sent, so build parts after sign-in.
  // The template is defined in this source file, which is enough because the builders below are
  // what use it.
  auto part = std::make_shared<SaveDataRequest<T>>(uid);
  part->category = category;
  part->data = data;
  return part;
}

// The builders send nothing. Their results are meant for SaveDataAll's list, where the category
// string tells the parts apart; changing one changes what the server receives.
std::shared_ptr<InfoBase> NetworkManager::GetUserRequest(const NewUserData& data) const { return Part("user", data); }
std::shared_ptr<InfoBase> NetworkManager::GetBattleRequest(const BattleData& data) const {
  return Part("battle", data);
}
std::shared_ptr<InfoBase> NetworkManager::GetSkillRequest(const UserSkillData& data) const {
  return Part("skill", data);
}
std::shared_ptr<InfoBase> NetworkManager::GetItemRequest(const UserItemData& data) const { return Part("item", data); }
std::shared_ptr<InfoBase> NetworkManager::GetRelicsRequest(const UserRelicsData& data) const {
  return Part("relics", data);
}
std::shared_ptr<InfoBase> NetworkManager::GetPetRequest(const UserPetData& data) const { return Part("pet", data); }
std::shared_ptr<InfoBase> NetworkManager::GetTimeRequest(const TimeData& data) const { return Part("time", data); }
std::shared_ptr<InfoBase> NetworkManager::GetCompensationEnhanceData(const CompensationEnhanceData& data) const {
  return Part("comp", data);
}

std::shared_ptr<InfoBase> NetworkManager::GetPurchaseRequest(const std::vector<PurchaseData>& data) const {
  // Purchases are a list with a request type of their own, so this builder fills the same fields
  // by hand instead of calling Part.
  auto part = std::make_shared<SavePurchaseRequest>(uid);
  part->category = "purchases";
  part->data = data;
  return part;
}

// ---- Data endpoints

void NetworkManager::ChangeNickName(const std::string& nickname, std::function<void(NetworkState, bool)> onResult) {
  NickNameRequest request(uid);
  request.nickname = nickname;
  PostJson("users/nickname/save", true, WireJson::Write(request),
           [onResult = std::move(onResult)](bool success, const std::optional<std::string>& text) {
             NickNameResponse answer;
             // CodePassedOn keeps a refusal apart from a failure: a code of 70000 gives (NORMAL,
             // false), while a lost connection gives (ERROR, false). A caller that tests just the
             // bool cannot tell them apart.
             const NetworkState state = ReadAnswer(AnswerRule::CodePassedOn, success, text, answer);
             if (onResult) onResult(state, state == NetworkState::NORMAL && answer.code == 200);
           });
}

void NetworkManager::UpdateWeeklyRanking(const std::string& key, int32_t score, std::optional<RankInfo> info,
                                         Result<WeeklyRankingInfo> onResult) {
  UpdateWeeklyRankingRequest request(uid);
  request.key = key;
  request.score = score;
  // The flag and the record go together: 1 with a record, 0 without. Key and score are sent either
  // way.
  request.update = info ? 1 : 0;
  request.data = std::move(info);
  PostJson("rankings/weekly", true, WireJson::Write(request),
           DataResult<WeeklyRankingResponse>(AnswerRule::Code200, DataUse::Required, std::move(onResult)));
}

void NetworkManager::ReportPayment(const std::string& product_id, const std::string& order_id,
                                   const std::string& currency_price, const std::string& currency_code,
                                   const std::string& receipt) {
  PaymentRequest request(uid);
  request.product_id = product_id;
  request.order_id = order_id;
  request.currency_price = currency_price;
  request.currency_code = currency_code;
  request.receipt = receipt;
  // With no callback given, neither success nor failure comes back to the caller.
  PostJson("payment", true, WireJson::Write(request), nullptr);
}

void NetworkManager::GetPostBox(Result<PostBoxInfo> onResult) {
  PostBoxRequest request(uid);
  // Without player data the country keeps the request's default and the list is still asked for.
  if (MNData* data = MNData::ins.get()) request.country = data->userData.lan;
  PostJson("postbox/list", true, WireJson::Write(request),
           [onResult = std::move(onResult)](bool success, const std::optional<std::string>& text) {
             PostBoxResponse answer;
             const NetworkState state = ReadAnswer(AnswerRule::Code200, success, text, answer, DataUse::Required);
             if (state == NetworkState::NORMAL) {
               // The wire value is copied into the second count field before the caller sees the
               // list, which is why DataResult does not serve here. Reading answer.data is valid
               // because Required lets no answer without data be NORMAL.
               for (PostBoxData& mail : answer.data->list) mail.rewardCount = mail.reward_count;
             }
             if (onResult) onResult(state, state == NetworkState::NORMAL ? std::move(answer.data) : std::nullopt);
           });
}

void NetworkManager::GetPostBoxReward(int32_t id, Result<PostBoxReward> onResult) {
  PostBoxRewardRequest request(uid);
  // The id names the mail whose reward is asked for. A refused claim arrives as (ERROR, null),
  // without its code.
  request.post_id = id;
  PostJson("postbox/reward", true, WireJson::Write(request),
           DataResult<PostBoxRewardResponse>(AnswerRule::Code200, DataUse::Required, std::move(onResult)));
}
