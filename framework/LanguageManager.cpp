/*
 * Holds the current language and serves everything that depends on it: built-in texts, table
 * texts, fonts, and the word lists for nicknames and random names. Awake takes the language from
 * the saved preference, and a routine begun in Start replaces it with the one in the user data
 * once that has loaded. Texts and fonts are chosen from lan_ at each call, so a change shows the
 * next time a label is set. The built-in texts need no table, so they work before the text rows
 * exist.
 */
#include "framework/LanguageManager.h"

#include <array>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>

#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "engine/render/Assets.h"
#include "engine/text/EnumNames.h"
#include "engine/text/Text.h"
#include "engine/ui/Text.h"
#include "framework/Preference.h"
#include "framework/Quissen/Utils.h"
#include "framework/TextRowSource.h"

namespace {

// One built-in text per language, in the order EN, KR, TC, SC, JP, DE, RU, VI.
using Row = std::array<std::string_view, 8>;

// The position in a row is the language, so the order must not change. An empty entry is a missing
// translation: Russian shows "MESSAGE" here, while Vietnamese has its own text.
constexpr Row kMesageText{"MESSAGE", "메세지", "信息", "信息", "メッセージ", "Nachrichten", "", "Tin nhắn"};
constexpr Row kAccountLockedText{
    "Your account has been suspended.",
    "계정이 정지되었습니다.",
    "您的帳戶已被暫停。",
    "您的帐户已被暂停。",
    "アカウントが停止されました。",
    "Dein Konto ist suspendiert.",
    "",
    "",
};
constexpr Row kConfirmText{"OKAY", "확인", "檢查一下", "检查一下", "確認", "Okay", "", ""};
constexpr Row kContactUSText{"Contact us", "문의 하기", "聯繫我們", "联系我们", "お問い合わせ", "Schreib uns", "", ""};
constexpr Row kTryAgainText{
    "Please try again.",
    "다시 시도해 주세요.",
    "請再試一遍。",
    "请再试一遍。",
    "もう一度やり直してください。",
    "Bitte versuchs noch mal.",
    "",
    "",
};
constexpr Row kGoogleLoginText{
    "Sign in with Google Play",
    "구글 로그인",
    "在與谷歌播放",
    "在与谷歌播放",
    "Google Playのアカウントでサインイン",
    "Log dich mit Google Play ein",
    "",
    "",
};
constexpr Row kAppleLoginText{
    "Sign in with Apple",
    "애플 로그인",
    "登錄與蘋果",
    "登录与苹果",
    "アップルでサインイン",
    "Log dich mit Apple ein",
    "",
    "",
};
constexpr Row kStartText{"START", "시작 하기", "開始", "开始", "開始", "START", "", ""};
constexpr Row kGuestLoginText{"Play as Guest", "게스트 플레이", "扮演客戶", "扮演客户", "ゲストとして遊ぶ", "Spiele als Gast", "", ""};
constexpr Row kNeedUpdateText{
    "A new version has been released. Please update.",
    "새로운 버전이 출시되었습니다. 업데이트 해주세요.",
    "新版本已經發布。請更新。",
    "新版本已经发布。请更新。",
    "新しいバージョンがリリースされました。アップデートしてください。",
    "Eine neue Version ist erhältlich. Bitte aktualisiere dein Spiel.",
    "",
    "",
};
constexpr Row kNeedNewVersionText{
    "Restart to apply the new data version.",
    "신규 데이터 패치를 위해 재시작 합니다.",
    "將重新開始以套用新版本的資料。",
    "为加载新版本的数据，即将重启游戏。",
    "新しいバージョンのデータを適用するため、再起動します",
    "Öffne das Spiel erneut um neue Daten  zu laden.",
    "",
    "",
};
constexpr Row kDuplicatedDeviceText{
    "A connection was detected from another device.",
    "다른기기에서 접속이 감지 되었습니다.",
    "從另一台設備檢測到連接。",
    "从另一台设备检测到连接。",
    "他の機器からの接続が検出されました。",
    "Es wurde eine Verbindung zu einem anderen Gerät gefunden.",
    "",
    "",
};
constexpr Row kServerCheckText{
    "Sorry. The server is currently being checked.",
    "죄송합니다. 현재 서버 점검 중입니다.",
    "不好意思 當前正在檢查服務器。",
    "不好意思 当前正在检查服务器。",
    "申し訳ありません。現在のサーバーメンテナンス中です。",
    "Sorry, der Server wird gerade untersucht.",
    "",
    "",
};
// Each language is named in its own script, and no entry is empty, so the English fallback never
// applies to this row.
constexpr Row kLanguageNameText{"ENGLISH", "한국어", "繁體中文", "简体中文", "日本語", "Deutsch", "Pусский", "Tiếng Việt"};
constexpr Row kSecText{"sec", "초", "秒", "秒", "秒", "Sekunden", "", ""};
constexpr Row kCheckingDataText{
    "Checking Data..",
    "데이터 체크중..",
    "正在檢查數據..",
    "正在检查数据..",
    "データをチェックしています..",
    "Daten überprüfen..",
    "",
    "",
};
constexpr Row kDownloadDataText{
    "Download Data...",
    "데이터 다운로드 중...",
    "下載數據...",
    "下载数据...",
    "データをダウンロード...",
    "Daten herunterladen..",
    "",
    "",
};
constexpr Row kLoginToServerText{
    "Login to Server....",
    "서버에 로그인 중....",
    "登錄到服務器....",
    "登录到服务器....",
    "サーバーにログイン....",
    "Server Login...",
    "",
    "",
};

// Adjacent literals join into one entry and only a comma starts the next language. A lost comma
// would still compile: it would merge two languages, move the later ones up a place and leave the
// last entry empty. The colour tags are part of the text and must stay paired within each entry.
constexpr Row kItemSettlementText{
    "To connect your account safely the unequipped <color=white>Common</color>, <color=#0041FF>Rare</color>, "
    "<color=#FF00D7>Epic</color> class items will be <color=red>SOLD</color> automatically.",
    "계정을 안전하게 연동하기 위해 장착하지 않은 <color=white>일반</color>, <color=#0041FF>희귀</color>, "
    "<color=#FF00D7>에픽</color> 등급 아이템은 자동으로 <color=red>판매</color>됩니다.",
    "為了進行帳戶連接, 沒有安裝的 <color=white>共同</color>, <color=#0041FF>罕見</color>, "
    "<color=#FF00D7>史詩</color> 級物品將被自動<color=red>賣出</color>",
    "为了进行帐户连接, 没有安装的 <color=white>共同</color>, <color=#0041FF>罕见</color>, "
    "<color=#FF00D7>史诗</color> 级物品将被自动<color=red>卖出</color>",
    "アカウントの連動ために、装着していない <color=white>ノーマル</color>、<color=#0041FF>レア</color>、"
    "<color=#FF00D7>スペシャル</color> グレードのアイテムは自動的に<color=red>販売</color>になります。",
    "Um dein Konto sicher zu verbinden werden die nicht ausgerüsteten Objekte der Klasse "
    "<color=white>Normal</color>, <color=#0041FF>Selten</color>, <color=#FF00D7>Express</color> automatisch "
    "<color=red> Verkauf</color>.",
    "To connect your account safely the unequipped <color=white>Common</color>, <color=#0041FF>Rare</color>, "
    "<color=#FF00D7>Epic</color> class items will be <color=red>SOLD</color> automatically.",
    "Để liên kết tài khoản, Các mặt hàng được xếp hạng <color=white>Thường</color>, <color=#0041FF>Hiếm</color> "
    "và <color=#FF00D7>Sử thi</color> sẽ tự động <color=red> được bán </color>.",
};
constexpr Row kWelcomeText{"Welcome to Kelvaris.",  "Kelvaris에 오신걸 환영합니다.", "歡迎來到Kelvaris。",
                           "欢迎来到Kelvaris。",    "Kelvarisへようこそ。",          "Willkommen bei Kelvaris.",
                           "",                      ""};

// The fonts of the content: each covers its language's script (both Chinese scripts for CN_SC).
constexpr std::string_view kFontKR = "NotoSansKR-Regular";
// These are the names the fonts are registered under, and ApplyFont compares labels by such names.
constexpr std::string_view kFontEN = "NotoSans-Regular";
constexpr std::string_view kFontJP = "NotoSansJP-Regular";
constexpr std::string_view kFontCN_SC = "NotoSansSC-Regular";
constexpr std::string_view kFontRU = "NotoSans-Cyrillic";
constexpr std::string_view kFontDE = "NotoSans-Latin";
constexpr std::string_view kFontVI = "NotoSans-Vietnamese";

// Rows 1..8 of the tables are the languages EN..VI; nothing else has a row.
std::optional<size_t> RowOf(Language language) {
  // EN (1) gives row 0 and VI (8) gives row 7. NONE (0), or a stored number outside the enum,
  // gives no row instead of an index outside the array.
  int n = static_cast<int>(language);
  if (n < 1 || n > 8) return std::nullopt;
  return static_cast<size_t>(n - 1);
}

// The row's text of the language; an empty entry (no translation) shows the English one rather than a
// blank box or button.
std::string Pick(const Row& row, Language language) {
  // Without a row the answer is an empty string, not the English text; the English fallback is for
  // a known language whose entry is empty. For kConfirmText, RU reaches index 6, finds it empty
  // and shows "OKAY".
  std::optional<size_t> i = RowOf(language);
  if (!i) return {};
  return std::string(row[*i].empty() ? row[0] : row[*i]);
}

// Looks the font up by name before adding it, so a font that is already registered is used again.
engine::render::FontPtr RegistryFont(std::string_view name) {
  if (auto font = engine::render::Assets::FindFont(name)) return font;
  return engine::render::Assets::AddFont(std::string(name));
}

// Reads the whole file as it is, without line-end translation; ReadWordList deals with a CR later.
// An unreadable file is logged and gives an empty text, which becomes an empty word list, so
// start-up goes on without it.
std::string ReadWordFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("word list not readable: " + path);
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The font step: only the name is compared, never the font object.
void ApplyFont(engine::ui::Text& label, const engine::render::FontPtr& target) {
  // A font that was never set leaves the label with the one it has.
  if (!target) return;
  // Skips the font change when the label already uses a font of that name, so setting the text
  // repeatedly does not set the font again. A label without a font always gets the target.
  if (label.font() && label.fontName() == target->name) return;
  label.SetFont(target);
}

}  // namespace

// Fills the font fields and the raw word texts. Awake is where the texts are parsed into lists, so
// this has to come first for the content's words to be in them.
void LanguageManager::UseContentAssets() {
  fontKR = RegistryFont(kFontKR);
  fontEN = RegistryFont(kFontEN);
  fontJP = RegistryFont(kFontJP);
  fontCN_SC = RegistryFont(kFontCN_SC);
  fontRU = RegistryFont(kFontRU);
  fontDE = RegistryFont(kFontDE);
  fontVI = RegistryFont(kFontVI);
  // With the default setting the names are read from content/words/nameEn.txt.
  std::string dir = engine::Settings::Current().GetString("content.dir", "content") + "/words/";
  nameEnAsset = ReadWordFile(dir + "nameEn.txt");
  badEnAsset = ReadWordFile(dir + "badEn.txt");
}

void LanguageManager::Awake() {
  // The base's Awake goes first, before this object sets up its own state.
  SceneObjectSingleton<LanguageManager>::Awake();
  // The device's language is only the default passed along with the saved choice. The preference
  // holds the enum's number, so renumbering Language would change what stored values mean.
  lan_ = static_cast<::Language>(Preference::LoadPreference(Pref::LANGUAGE, static_cast<int32_t>(GetRecommand())));
  names = ReadWordList(nameEnAsset);
  // A bad-word list that was filled beforehand is kept, whereas names is always read anew from its
  // asset.
  if (badNames.empty()) badNames = ReadWordList(badEnAsset);
}

// The user data may arrive much later than this object, so the wait runs as a routine and the
// language chosen in Awake serves until then.
void LanguageManager::Start() { StartRoutine(ApplyUserLanguage()); }

// Looks once a frame until the player data manager exists and reports its data as loaded, then
// takes the language stored there by name. With "JP", lan_ becomes JP and 5 is saved as the
// preference, so the next start has it from Awake on. A name that matches no member ends the
// routine with both the language and the preference unchanged.
engine::Routine LanguageManager::ApplyUserLanguage() {
  while (!(MNData::ins && MNData::IsDataLoaded)) co_await engine::NextFrame{};
  // Must come after the wait, since ins may be null before it.
  std::string text = MNData::ins->userData.lan.value_or("");
  // A member name only: a number or a list of names is no language.
  std::optional<::Language> language = engine::text::EnumNames<::Language>().Find(text, false);
  if (!language) co_return;
  lan_ = *language;
  // Stored as a number here although the user data holds a name; Awake reads it back as a number.
  Preference::SavePreference(Pref::LANGUAGE, static_cast<int32_t>(lan_));
}

::Language LanguageManager::GetRecommand() {
  using engine::SystemLanguage;
  // A device language without a case here becomes English, so the recommendation is never NONE.
  switch (engine::Application::systemLanguage()) {
    case SystemLanguage::Korean: return ::Language::KR;
    case SystemLanguage::ChineseTraditional: return ::Language::TC;
    case SystemLanguage::ChineseSimplified: return ::Language::SC;
    case SystemLanguage::Japanese: return ::Language::JP;
    case SystemLanguage::German: return ::Language::DE;
    case SystemLanguage::Russian: return ::Language::RU;
    case SystemLanguage::Vietnamese: return ::Language::VI;
    default: return ::Language::EN;
  }
}

// Gives an empty string when there is no row source yet, when the key has no text and when the
// lookup throws, so callers need no error path but cannot tell these cases apart.
std::string LanguageManager::GetText(std::string_view key) const {
  try {
    const TextRowSource* rows = TextRowSource::Current();
    if (!rows) return {};
    std::optional<std::string_view> text = rows->GetLanguageText(key);
    // The view is copied into a string of its own, so the result does not depend on how long the
    // source keeps its rows.
    return text ? std::string(*text) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// The same lookup by number, with the same empty answer for a missing source, a missing row or a
// thrown exception.
std::string LanguageManager::GetText(int id) const {
  try {
    const TextRowSource* rows = TextRowSource::Current();
    if (!rows) return {};
    std::optional<std::string_view> text = rows->GetLanguageText(id);
    return text ? std::string(*text) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// Sets font and text together, so a label made under another language gets a font that covers the
// new script. A null label is logged and skipped, and an exception from the engine calls is logged
// rather than passed to the caller.
void LanguageManager::SetText(engine::ui::Text* label, std::string_view text) const {
  if (!label) {
    Debug::LogWarning("WARNINIG!!!!!!! uiText is null");
    return;
  }
  try {
    ApplyFont(*label, GetFont());
    label->SetText(std::string(text));
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
  }
}

// Takes the text from the table row with the id's number. An id without a text clears the label,
// because GetText answers an empty string for it.
void LanguageManager::SetText(engine::ui::Text* label, LanguageID id) const {
  if (!label) {
    Debug::LogWarning("WARNINIG!!!!!!! uiText is null");
    return;
  }
  ApplyFont(*label, GetFont());
  label->SetText(GetText(static_cast<int>(id)));
}

// For labels whose text is set elsewhere; unlike SetText it passes over a null label without a log
// line.
void LanguageManager::SetFont(engine::ui::Text* label) const {
  if (label) ApplyFont(*label, GetFont());
}

// May answer null while the font fields are unset, which ApplyFont accepts.
engine::render::FontPtr LanguageManager::GetFont() const {
  switch (lan_) {
    case ::Language::EN: return fontEN;
    case ::Language::TC:
    case ::Language::SC: return fontCN_SC;
    case ::Language::JP: return fontJP;
    case ::Language::DE: return fontDE;
    case ::Language::RU: return fontRU;
    case ::Language::VI: return fontVI;
    // KR has no case of its own and comes here, as do NONE and a number outside the enum.
    default: return fontKR;
  }
}

// Compares the whole nickname, ignoring case, and does not search inside it: with "abc" on the
// list, "ABC" is refused but "abcd" passes. Blank list entries are skipped, and an empty nickname
// passes, so its length has to be checked elsewhere.
bool LanguageManager::CanUseNick(std::string_view nick) const {
  for (const std::string& bad : badNames) {
    if (!bad.empty() && engine::text::EqualsOrdinalIgnoreCase(bad, nick)) return false;
  }
  return true;
}

// An empty name comes back when the pick yields nothing, so callers must be ready for one.
std::string LanguageManager::GetAIName() const { return Quissen::Utils::RandomPick(names).value_or(std::string()); }

// Splits the text into one word per line and stops at the first blank line. "Ann\r\nBob\n\nCid"
// gives Ann and Bob; Cid lies behind the blank line and is not read.
std::vector<std::string> LanguageManager::ReadWordList(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A file saved with CRLF line ends reads the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Tested after the CR is removed, so a blank line in a CRLF file ends the list as well.
    if (line.empty()) break;
    out.emplace_back(line);
    // The last line may lack a line end. It is already stored at this point, and leaving here
    // keeps end + 1 from wrapping to 0, which would repeat the line forever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

// This getter and the similar ones below read lan_ at the time of the call and return a fresh
// string. A caller that keeps the string keeps the old language after a change.
std::string LanguageManager::GetMesageText() const { return Pick(kMesageText, lan_); }
std::string LanguageManager::GetAccountLockedText() const { return Pick(kAccountLockedText, lan_); }
std::string LanguageManager::GetConfirmText() const { return Pick(kConfirmText, lan_); }
std::string LanguageManager::GetContactUSText() const { return Pick(kContactUSText, lan_); }
std::string LanguageManager::GetTryAgainText() const { return Pick(kTryAgainText, lan_); }
std::string LanguageManager::GetGoogleLoginText() const { return Pick(kGoogleLoginText, lan_); }
std::string LanguageManager::GetAppleLoginText() const { return Pick(kAppleLoginText, lan_); }
std::string LanguageManager::GetStartText() const { return Pick(kStartText, lan_); }
std::string LanguageManager::GetGuestLoginText() const { return Pick(kGuestLoginText, lan_); }
std::string LanguageManager::GetNeedUpdateText() const { return Pick(kNeedUpdateText, lan_); }
std::string LanguageManager::GetNeedNewVersionText() const { return Pick(kNeedNewVersionText, lan_); }
std::string LanguageManager::GetDuplicatedDeviceText() const { return Pick(kDuplicatedDeviceText, lan_); }
std::string LanguageManager::GetServerCheckText() const { return Pick(kServerCheckText, lan_); }
std::string LanguageManager::GetItemSettlementText() const { return Pick(kItemSettlementText, lan_); }
std::string LanguageManager::GetLanguageNameText(::Language /*language*/) const {
  return Pick(kLanguageNameText, lan_);
}
std::string LanguageManager::GetSecText() const { return Pick(kSecText, lan_); }
std::string LanguageManager::GetCheckingDataText() const { return Pick(kCheckingDataText, lan_); }
std::string LanguageManager::GetDownloadDataText() const { return Pick(kDownloadDataText, lan_); }
std::string LanguageManager::GetLoginToServerText() const { return Pick(kLoginToServerText, lan_); }
std::string LanguageManager::GetWelcomeText() const { return Pick(kWelcomeText, lan_); }

// Builds the rank from a pattern per language instead of a Row, because the number's place
// differs: rank 4 is "4th" in English, "4위" in Korean, "第4名" in Chinese and "4er Rang" in German.
// The fallback to English therefore has to be made on the language itself, before the switch.
std::string LanguageManager::GetRankingText(int ranking) const {
  std::string n = std::to_string(ranking);
  ::Language language = lan_;
  // No pattern of their own: the English one.
  if (language == ::Language::RU || language == ::Language::VI) language = ::Language::EN;
  switch (language) {
    case ::Language::EN:
      if (ranking == 1) return "1st";
      if (ranking == 2) return "2nd";
      if (ranking == 3) return "3rd";
      return n + "th";
    case ::Language::KR: return n + "위";
    case ::Language::TC:
    case ::Language::SC: return "第" + n + "名";
    case ::Language::JP: return n + "位";
    case ::Language::DE: return n + "er Rang";
    // NONE or a number outside the enum gives an empty string, as it does in Pick.
    default: return {};
  }
}
