/*
 * Builds the server's settings by laying a JSON text over the defaults that ServerSettings holds
 * when constructed. LoadFile reads the file and calls Parse, which walks the sections in a fixed
 * order and hands each to its own reader. A reader refuses unknown keys first, then fills its
 * struct field by field, leaving absent fields at their defaults. The first failure ends the whole
 * parse: its message stays in the shared error string and the caller gets nullopt, so half-read
 * settings are not returned.
 */
#include "tools/devserver/ServerSettings.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "tools/devserver/Json.h"

namespace kelvaris::devserver {

namespace {

// Names a key that is not one of `known`, so a misspelt setting does not pass unnoticed.
bool OnlyKnownKeys(const Json& object, std::initializer_list<const char*> known, const std::string& where,
                   std::string& error) {
  // The comparison is exact, although FindField would ignore case. "Status" in the version section
  // is therefore refused as unknown before ReadInt could match it to "status". A key added to one
  // of the structs has to be added to its list as well as to its reader.
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool found = false;
    for (const char* k : known) found = found || it.key() == k;
    if (!found) {
      error = where + ": unknown key '" + it.key() + "'";
      return false;
    }
  }
  return true;
}

bool ReadVersion(const Json& j, VersionSettings& v, std::string& error) {
  if (!j.is_object()) {
    error = "version: must be an object";
    return false;
  }
  // The chain stops at the first false, so the error text is that of the first bad field and no
  // later reader overwrites it. Fields read before that point are already changed in v, which is
  // harmless because Parse then drops the whole result.
  return OnlyKnownKeys(j,
                       {"status", "spec_version", "app_version", "language_version", "isBannedMsg", "isBannedExpired",
                        "min_app_version"},
                       "version", error) &&
         ReadInt(j, "status", v.status, error) && ReadInt(j, "spec_version", v.spec_version, error) &&
         ReadInt(j, "app_version", v.app_version, error) && ReadInt(j, "language_version", v.language_version, error) &&
         ReadString(j, "isBannedMsg", v.isBannedMsg, error) && ReadInt(j, "isBannedExpired", v.isBannedExpired, error) &&
         ReadInt(j, "min_app_version", v.min_app_version, error);
}

// A null field inside the object keeps its default, but the section itself must be an object:
// "familyPolicy": null is an error.
bool ReadFamilyPolicy(const Json& j, FamilyPolicySettings& f, std::string& error) {
  if (!j.is_object()) {
    error = "familyPolicy: must be an object";
    return false;
  }
  return OnlyKnownKeys(j, {"id", "app_name", "popup_on_android", "popup_on_ios"}, "familyPolicy", error) &&
         ReadInt(j, "id", f.id, error) && ReadString(j, "app_name", f.app_name, error) &&
         ReadInt(j, "popup_on_android", f.popup_on_android, error) && ReadInt(j, "popup_on_ios", f.popup_on_ios, error);
}

bool ReadPromo(const Json& j, PromoSettings& p, std::string& error) {
  if (!j.is_object()) {
    error = "promo: must be an object";
    return false;
  }
  // The key list and the readers below must name the same fields: one missing from the list is
  // refused when used, and one missing from the readers would be accepted without effect.
  return OnlyKnownKeys(j,
                       {"show_on", "bantro_url", "table_name", "table_version", "app_id", "icon_name",
                        "front_popup_name", "banner_name", "banner_web_name", "banner_web_rolling_name", "video_url"},
                       "promo", error) &&
         ReadInt(j, "show_on", p.show_on, error) && ReadString(j, "bantro_url", p.bantro_url, error) &&
         ReadString(j, "table_name", p.table_name, error) && ReadInt(j, "table_version", p.table_version, error) &&
         ReadInt(j, "app_id", p.app_id, error) && ReadString(j, "icon_name", p.icon_name, error) &&
         ReadString(j, "front_popup_name", p.front_popup_name, error) &&
         ReadString(j, "banner_name", p.banner_name, error) &&
         ReadString(j, "banner_web_name", p.banner_web_name, error) &&
         ReadString(j, "banner_web_rolling_name", p.banner_web_rolling_name, error) &&
         ReadString(j, "video_url", p.video_url, error);
}

bool ReadConfigRow(const Json& j, ConfigRow& row, std::string& error) {
  if (!j.is_object()) {
    error = "config: every row must be an object";
    return false;
  }
  if (!OnlyKnownKeys(j, {"id", "key", "value", "filter", "type"}, "config row", error) ||
      !ReadInt(j, "id", row.id, error) || !ReadString(j, "key", row.key, error) ||
      !ReadString(j, "value", row.value, error) || !ReadString(j, "filter", row.filter, error) ||
      !ReadString(j, "type", row.type, error)) {
    return false;
  }
  // Parse merges rows by key, so a row without one could not be matched to a default. The other
  // fields may be absent and then stay 0 or empty.
  if (row.key.empty()) {
    error = "config: a row without key";
    return false;
  }
  return true;
}

bool ReadMail(const Json& j, Mail& m, std::string& error) {
  if (!j.is_object()) {
    error = "mail: every mail must be an object";
    return false;
  }
  // Only types, ranges and key names are checked here. A field left out keeps the value of a newly
  // made Mail, so an empty object is accepted.
  return OnlyKnownKeys(j,
                       {"uid", "sender_uid", "sender_nickname", "reward_type", "reward_id", "title", "desc",
                        "reward_count", "expire_time", "tab", "country"},
                       "mail", error) &&
         ReadInt(j, "uid", m.uid, error) && ReadInt(j, "sender_uid", m.sender_uid, error) &&
         ReadString(j, "sender_nickname", m.sender_nickname, error) &&
         ReadString(j, "reward_type", m.reward_type, error) && ReadInt(j, "reward_id", m.reward_id, error) &&
         ReadString(j, "title", m.title, error) && ReadString(j, "desc", m.desc, error) &&
         ReadInt(j, "reward_count", m.reward_count, error) && ReadInt(j, "expire_time", m.expire_time, error) &&
         ReadInt(j, "tab", m.tab, error) && ReadString(j, "country", m.country, error);
}

bool ReadLegacyAccount(const Json& j, SeedLegacyAccount& a, std::string& error) {
  if (!j.is_object() || !OnlyKnownKeys(j, {"auth_platform", "auth_id", "userData"}, "legacy account", error) ||
      !ReadString(j, "auth_platform", a.auth_platform, error) || !ReadString(j, "auth_id", a.auth_id, error)) {
    // A non-object fails before any message is written, while the other failures bring their own.
    // This works only if error is empty on entry, which Parse ensures by clearing it at the start.
    if (error.empty()) error = "legacyAccounts: every account must be an object";
    return false;
  }
  // LegacyServer answers a sign-in with an empty auth_id with 400, so such an account could not be
  // reached. An absent auth_platform stays "guest".
  if (a.auth_id.empty()) {
    error = "legacyAccounts: an account without auth_id";
    return false;
  }
  // Absent userData leaves the empty object from the struct. A null is found as a field, is not an
  // object, and is refused.
  if (const Json* data = FindField(j, "userData")) {
    if (!data->is_object()) {
      error = "legacyAccounts: userData must be an object";
      return false;
    }
    a.userData = *data;
  }
  return true;
}

bool ReadPlayer(const Json& j, SeedPlayer& p, std::string& error) {
  if (!j.is_object()) {
    error = "players: every player must be an object";
    return false;
  }
  if (!OnlyKnownKeys(j, {"auth_platform", "auth_id", "nickname", "rankings"}, "player", error) ||
      !ReadString(j, "auth_platform", p.auth_platform, error) || !ReadString(j, "auth_id", p.auth_id, error) ||
      !ReadString(j, "nickname", p.nickname, error)) {
    return false;
  }
  // The id has no usable default, unlike auth_platform, which stays "guest" when absent.
  // ReadString accepts a missing field, so the check has to be made here.
  if (p.auth_id.empty()) {
    error = "players: a player without auth_id";
    return false;
  }
  if (const Json* list = FindField(j, "rankings")) {
    if (!list->is_array()) {
      error = "players: rankings must be an array";
      return false;
    }
    for (const Json& r : *list) {
      SeedRanking entry;
      if (!r.is_object() || !OnlyKnownKeys(r, {"key", "score", "data"}, "player ranking", error) ||
          !ReadString(r, "key", entry.key, error) || !ReadInt(r, "score", entry.score, error)) {
        // As with legacy accounts, an empty error means that the entry was not an object;
        // otherwise the more exact message is kept.
        if (error.empty()) error = "players: every ranking must be an object";
        return false;
      }
      const Json* data = FindField(r, "data");
      // Both parts are required: a missing, null or non-object data is refused, as is an empty
      // key. A missing score is allowed and counts as 0.
      if (!data || !data->is_object() || entry.key.empty()) {
        error = "players: a ranking needs a key and a data object";
        return false;
      }
      // The object is checked for being one but its fields are not looked at. It is kept as
      // compact text, since SeedRanking holds data as a string.
      entry.data = Dump(*data);
      p.rankings.push_back(std::move(entry));
    }
  }
  return true;
}

// Reads an optional array by passing each element to the given reader and appends the results in
// the order of the text. An absent list leaves out untouched, while a null one is an error because
// it is not an array. After a failure out still holds the elements read before it.
template <typename T, typename Reader>
bool ReadList(const Json& root, const char* name, std::vector<T>& out, Reader read, std::string& error) {
  const Json* list = FindField(root, name);
  if (!list) return true;
  if (!list->is_array()) {
    error = std::string(name) + ": must be an array";
    return false;
  }
  for (const Json& j : *list) {
    // A new item for each element starts from the type's defaults, so no value carries over from
    // the element before.
    T item;
    if (!read(j, item, error)) return false;
    out.push_back(std::move(item));
  }
  return true;
}

}  // namespace

// Initialises the config member of each new ServerSettings, so Parse finds these rows already
// there when it merges. Values are text even where the type column says "int".
std::vector<ConfigRow> ServerSettings::DefaultConfig() {
  return {
      {1, "ultra_enhance_max", "10", "", "int"},
      {2, "ultra_enhance_material_count", "3", "", "int"},
      {3, "storage_max", "250", "", "int"},
      {4, "user_level_max", "100", "", "int"},
  };
}

std::optional<ServerSettings> ServerSettings::Parse(const std::string& text, const std::string& baseDir,
                                                    std::string& error) {
  // Some readers test whether error is empty to see if a message was already set, so text left
  // from an earlier call must go.
  error.clear();
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "settings: not a JSON object";
    return std::nullopt;
  }
  if (!OnlyKnownKeys(root, {"contentDir", "maxBodyBytes", "rankingListSize", "version", "config", "mail", "players",
                      "legacyAccounts", "familyPolicy", "promo"},
                     "settings", error)) {
    return std::nullopt;
  }
  ServerSettings s;
  // Read as a signed number so that a negative setting can be seen: -1 cast straight to size_t
  // would become a huge limit. Starting from the default keeps 1048576 when the key is absent.
  int64_t maxBody = static_cast<int64_t>(s.maxBodyBytes);
  if (!ReadString(root, "contentDir", s.contentDir, error) || !ReadInt64(root, "maxBodyBytes", maxBody, error) ||
      !ReadInt(root, "rankingListSize", s.rankingListSize, error)) {
    return std::nullopt;
  }
  if (maxBody <= 0 || s.rankingListSize <= 0) {
    error = "settings: maxBodyBytes and rankingListSize must be positive";
    return std::nullopt;
  }
  s.maxBodyBytes = static_cast<size_t>(maxBody);
  if (const Json* v = FindField(root, "version"); v && !ReadVersion(*v, s.version, error)) return std::nullopt;
  if (const Json* f = FindField(root, "familyPolicy"); f && !ReadFamilyPolicy(*f, s.familyPolicy, error)) {
    return std::nullopt;
  }
  if (const Json* p = FindField(root, "promo"); p && !ReadPromo(*p, s.promo, error)) return std::nullopt;

  // Read into a separate list because s.config already holds the defaults, and ReadList would only
  // append to them.
  std::vector<ConfigRow> rows;
  if (!ReadList(root, "config", rows, ReadConfigRow, error)) return std::nullopt;
  for (ConfigRow& row : rows) {
    bool replaced = false;
    for (ConfigRow& existing : s.config) {
      if (existing.key == row.key) {
        // The row is replaced whole, not field by field. A row with only key "storage_max" and
        // value "300" ends with id 0 and an empty type, so it should repeat the fields it wants to
        // keep. If the text names a key twice, the later row wins, since rows added earlier are
        // searched too.
        existing = row;
        replaced = true;
        break;
      }
    }
    if (!replaced) s.config.push_back(std::move(row));
  }
  if (!ReadList(root, "mail", s.mail, ReadMail, error) || !ReadList(root, "players", s.players, ReadPlayer, error) ||
      !ReadList(root, "legacyAccounts", s.legacyAccounts, ReadLegacyAccount, error)) {
    return std::nullopt;
  }

  std::filesystem::path content(s.contentDir);
  // With baseDir "conf", the default "content" becomes "content" under "conf". An absolute path
  // stays as it is, and with an empty baseDir a relative one is left for the process's working
  // directory.
  if (content.is_relative() && !baseDir.empty()) s.contentDir = (std::filesystem::path(baseDir) / content).string();
  return s;
}

std::optional<ServerSettings> ServerSettings::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The file's own folder becomes the base for contentDir. A bare file name has an empty parent
  // path, so contentDir then stays relative.
  auto s = Parse(text.str(), std::filesystem::path(path).parent_path().string(), error);
  // Puts the file in front of the message, as in "dev.json: settings: unknown key 'mial'".
  if (!s) error = path + ": " + error;
  return s;
}

}  // namespace kelvaris::devserver
