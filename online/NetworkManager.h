#pragma once
// The game-server client: the signed-in identity, the server addresses, the server-corrected clock,
// the time sync, the pause and resume steps, and one operation per endpoint. One object for the whole
// run, on the persistent root; every request routine runs on it, so a restart that destroys it also
// drops the answers still on their way.
//
// Every operation reports once, on the main thread, through its callback. Without a network the
// callback runs inside the call.
//
// Addresses are settings: "net.server_url" (the game server's base, ending in "/kelvaris_ss/"),
// "net.spec_url" and "net.language_url" (content patterns with "{0}" / "{1}" holes) and
// "net.legacy_server_url".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "framework/SceneObjectSingleton.h"
#include "online/NetworkState.h"

// Wire records and the player's records, taken by reference only: callers that build or read them include
// their headers (online/*Records.h, data/player/*Data.h).
class AuthLoginInfo;
class InfoBase;
class LobbyInfo;
class PostBoxInfo;
class PostBoxReward;
class PurchaseData;
class RankInfo;
class ServerConfig;
class VersionInfo;
class WeeklyRankingInfo;
struct BattleData;
struct CompensationEnhanceData;
struct NewUserData;
struct TimeData;
struct UserItemData;
struct UserPetData;
struct UserRelicsData;
struct UserSkillData;

// The clan records (online/ClanRecords.h), taken by name only.
enum class ClanJoinType : int32_t;
enum class ClanSearchType : int32_t;
enum class Language : int;
class ChangeClanMemeberTierResponse;
class ClanAttandanceResponse;
class ClanDataList;
class ClanJoinResult;
class ClanLobbyInfo;
class ClanMemeberDataList;
class ClanMemeberDetailData;
class ClanPostBoxListResponse;
class ClanPostBoxRewardResponse;
class ClanPurchaseResponse;
class ClanRequestJoinListResponse;

class NetworkManager : public SceneObjectSingleton<NetworkManager> {
 public:
  template <class T>
  using Result = std::function<void(NetworkState, std::optional<T>)>;

  static inline const engine::DateTime Jan1st1970 = engine::DateTime::UnixEpoch();
  // Server clock minus device clock, in whole seconds; 0 until the first successful sync.
  static inline int64_t gapSecond = 0;

  // ---- Addresses (from the settings at construction)
  std::string server_REAL;
  std::string cdn_REAL;
  std::string cdn_lan_REAL;
  std::string legacy_server_REAL;

  // ---- Identity and state
  // The last save body handed to the transport; "" when none, or once that body failed or was refused.
  std::string saveReqeustJson;
  // Set at the first pause; every later resume re-checks the versions.
  bool needCheckVersion = false;
  int32_t uid = 0;
  std::optional<std::string> token;
  int32_t server = 0;     // nothing sets it
  int32_t dayOfJoin = 0;  // nothing reads it
  // Attempts of the most recently started time sync (each sync counts its own).
  int32_t timeCheckCount = 0;

  NetworkManager();

  // ---- Accessors; the static ones read the live instance (0 / nullopt without one).
  static int32_t UID();
  static std::string TOKEN();  // "" before sign-in
  static int32_t Server();
  static int32_t DayOfJoin();
  int32_t LegacyUID() const { return legacyUid_; }
  void LegacyUID(int32_t value) { legacyUid_ = value; }
  const std::optional<std::string>& LegacyToken() const { return legacyToken_; }
  // The token is kept out of every log line from now on.
  void LegacyToken(std::optional<std::string> value);
  std::string GetServerName() const { return "REAL"; }
  std::string GetApiURL(const std::string& api) const { return server_REAL + api; }
  std::string GetLegacyApiURL(const std::string& api) const { return legacy_server_REAL + api; }
  std::string GetSpecDataUrl() const { return cdn_REAL; }
  std::string GetLanguageDataUrl() const { return cdn_lan_REAL; }

  // ---- Clock (device UTC clock + gapSecond)
  static engine::DateTime UtcNow();
  static double NowSeconds();        // seconds since 0001-01-01, with fraction
  static double NowMilliseconds();   // milliseconds since 0001-01-01
  static int64_t NowDays();          // whole days since 0001-01-01
  static int32_t DateNumber();       // yyyymmdd
  static double ServerNowSeconds();  // Unix seconds, with fraction
  static engine::DateTime Tommorrow();
  static engine::DateTime TimeFromServerTime(int64_t serverTime);
  // serverTime: the server's Unix time in whole seconds.
  static void SetServerTime(int64_t serverTime);

  // ---- Time sync: up to five tries 1 s (scaled) apart, each under the loading popup; after the
  // fifth failure the network message, whose closing reloads the first scene. onComplete runs after
  // a successful sync.
  void UpdateServerTime(bool isFirstRequest, std::function<void()> onComplete);

  // ---- Pause and resume
  void UpdateNetwork();
  void CheckServerVersion();
  void CheckServer() { CheckServerVersion(); }
  // The full save of every record, once the player data is loaded.
  void Save();

  // ---- Start-up calls
  void CheckVersion(Result<VersionInfo> onResult);
  void GetConfig(Result<ServerConfig> onResult);
  void GetSpecData(int32_t version, Result<std::string> onResult);
  void GetLanguageData(int32_t version, Result<std::string> onResult);
  // A successful answer without data is an ERROR and stores nothing.
  void AuthLogin(const std::string& authID, const std::string& authPlatform, Result<AuthLoginInfo> onResult);
  void LobbyInfo(Result<::LobbyInfo> onResult);

  // ---- Save upload: (NORMAL, the answer's code); (ERROR, the HTTP status or 0). A body equal to the
  // last one handed to the transport is not sent again: (DUPLICATED, 0) once the server has accepted
  // it (at once when it already has), or that request's own outcome when it failed or was refused.
  void SaveDataAll(std::vector<std::shared_ptr<InfoBase>> dataList, std::function<void(NetworkState, int32_t)> onResult);
  std::shared_ptr<InfoBase> GetUserRequest(const NewUserData& data) const;
  std::shared_ptr<InfoBase> GetBattleRequest(const BattleData& data) const;
  std::shared_ptr<InfoBase> GetSkillRequest(const UserSkillData& data) const;
  std::shared_ptr<InfoBase> GetItemRequest(const UserItemData& data) const;
  std::shared_ptr<InfoBase> GetRelicsRequest(const UserRelicsData& data) const;
  std::shared_ptr<InfoBase> GetPetRequest(const UserPetData& data) const;
  std::shared_ptr<InfoBase> GetTimeRequest(const TimeData& data) const;
  std::shared_ptr<InfoBase> GetPurchaseRequest(const std::vector<PurchaseData>& data) const;
  std::shared_ptr<InfoBase> GetCompensationEnhanceData(const CompensationEnhanceData& data) const;

  // ---- Data endpoints
  // (NORMAL, true) for code 200, (NORMAL, false) for a refused name, (ERROR, false) on failure.
  void ChangeNickName(const std::string& nickname, std::function<void(NetworkState, bool)> onResult);
  // update is 1 when info is given.
  void UpdateWeeklyRanking(const std::string& key, int32_t score, std::optional<RankInfo> info,
                           Result<WeeklyRankingInfo> onResult);
  // Fire and forget; the receipt never reaches a log line.
  void ReportPayment(const std::string& product_id, const std::string& order_id, const std::string& currency_price,
                     const std::string& currency_code, const std::string& receipt);
  void GetPostBox(Result<PostBoxInfo> onResult);
  void GetPostBoxReward(int32_t id, Result<PostBoxReward> onResult);

  // ---- Clan operations (not called by the game). Bodies carry the envelope and the bearer token.
  //   B: NORMAL with data only for code 200, else (ERROR, null).
  //   C: (ERROR, 0) on failure, else (NORMAL, the answer's code).
  //   Join: (ERROR, 0, null) on failure, else (NORMAL, code, data).
  //   W: (ERROR, null) on failure, else (NORMAL, the whole answer), whatever its code.
  using ClanCodeResult = std::function<void(NetworkState, int32_t)>;
  using ClanJoinCallback = std::function<void(NetworkState, int32_t, std::optional<ClanJoinResult>)>;
  void GetClanLobbyInfo(Result<ClanLobbyInfo> onResult);
  void CreateClan(const std::string& clanName, bool isPublic, ClanJoinType joinAllowType, int32_t joinTrophyHurdle,
                  const std::string& emblemPreset, ::Language lang, const std::string& description,
                  const std::string& notice, ClanCodeResult onResult);
  void GetClanList(ClanSearchType searchType, const std::string& searchValue, Result<ClanDataList> onResult);
  void RequestJoinClan(int32_t clanId, ClanJoinCallback onResult);
  void JoinClan(int32_t clanId, ClanJoinCallback onResult);
  void CancelJoinClan(int32_t requestedJoinId, ClanCodeResult onResult);
  void GetListOfRequestJoinClan(Result<ClanRequestJoinListResponse> onResult);
  void AcceptRequestJoinClan(int32_t requestId, bool isAccepted, ClanCodeResult onResult);
  void BanishClanMember(int32_t memberUID, ClanCodeResult onResult);
  void GetClanMemeberList(int32_t clanId, Result<ClanMemeberDataList> onResult);
  void LeaveClan(ClanCodeResult onResult);
  void GetClanMemberDetailInfo(int32_t crewUID, Result<ClanMemeberDetailData> onResult);
  void SetClanInfo(int32_t clanId, bool isPublic, ClanJoinType joinAllowType, int32_t joinTrophyHurdle,
                   const std::string& emblemPreset, const std::string& description, const std::string& notice,
                   ClanCodeResult onResult);
  void ChangeClanMemberTier(int32_t memberUID, int32_t nextTier, Result<ChangeClanMemeberTierResponse> onResult);
  void ClanAttandance(int32_t exp, Result<ClanAttandanceResponse> onResult);
  void GetClanPostBoxList(Result<ClanPostBoxListResponse> onResult);
  void GetClanPostBoxReward(int32_t postId, Result<ClanPostBoxRewardResponse> onResult);
  void SetClanPurchase(int32_t pid, int32_t exp, const std::string& rewardType, int32_t rewardId,
                       int32_t rewardCount, Result<ClanPurchaseResponse> onResult);

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  void TrySync(int32_t attempt, std::function<void()> onComplete);
  void OnVersionRecheck(NetworkState state, const std::optional<VersionInfo>& info);
  void PostJson(const std::string& path, bool withToken, std::string body,
                std::function<void(bool, const std::optional<std::string>&)> done);
  template <class T>
  std::shared_ptr<InfoBase> Part(const char* category, const T& data) const;

  int32_t legacyUid_ = 0;
  std::optional<std::string> legacyToken_;

  // The last save body handed to the transport, with the callers of identical saves that wait for it.
  struct SaveHandOver {
    std::string body;
    bool answered = false;
    std::vector<std::function<void(NetworkState, int32_t)>> waiting;
  };
  std::shared_ptr<SaveHandOver> lastSave_;
};
