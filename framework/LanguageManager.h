#pragma once
// Every text the player reads: the interface language, the texts of the installed text rows by key
// ("local_" + number) or by id, the language's font on labels, the built-in texts of the start-up
// screens (shown before any text row is there), and two word lists (opponent names, forbidden
// nicknames).
//
// One manager for the whole run, created in the intro scene and kept under the persistent root. The
// scene gives it its fonts and word-list texts before it wakes (UseContentAssets fills them from the
// content folder). Waking, it takes the language from the preference LANGUAGE, else from the device;
// once the login merge is done it applies the user record's language a single time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/routine/Routine.h"
#include "framework/Language.h"
#include "framework/LanguageID.h"
#include "framework/SceneObjectSingleton.h"

namespace engine::ui {
class Text;
}

class LanguageManager : public SceneObjectSingleton<LanguageManager> {
 public:
  // ---- Scene values
  // One font per language; TC and SC share fontCN_SC. A font left null leaves labels as they are.
  engine::render::FontPtr fontKR, fontEN, fontJP, fontCN_SC, fontRU, fontDE, fontVI;
  // The word-list texts, one entry a line.
  std::string nameEnAsset;  // opponent names
  std::string badEnAsset;   // forbidden nicknames
  // The lines of the two texts, read when the manager wakes.
  std::vector<std::string> names;
  std::vector<std::string> badNames;


  // Fonts from the asset registry (registered when missing) and the word lists from the files
  // "<content.dir>/words/nameEn.txt" and "badEn.txt"; a file that cannot be read is logged and gives
  // an empty list. Call before the manager wakes.
  void UseContentAssets();

  // ---- Language
  ::Language Language() const { return lan_; }
  // The device's language: Korean KR, Chinese (Traditional) TC, Chinese (Simplified) SC, Japanese JP,
  // German DE, Russian RU, Vietnamese VI; any other (Chinese without a script too) EN.
  static ::Language GetRecommand();

  // ---- Texts of the installed rows; "" when the row is missing (the row source logs it) or no rows
  // are there. Never touches a label.
  std::string GetText(std::string_view key) const;
  std::string GetText(int id) const;
  std::string GetText(LanguageID id) const { return GetText(static_cast<int>(id)); }

  // ---- Labels
  // The language's font (kept when the label's font has its name), then the text. A null label logs
  // "WARNINIG!!!!!!! uiText is null" and changes nothing.
  void SetText(engine::ui::Text* label, std::string_view text) const;
  void SetText(engine::ui::Text* label, LanguageID id) const;
  // The font step alone; a null label is ignored.
  void SetFont(engine::ui::Text* label) const;
  // KR, NONE and any value outside 1..8 take fontKR.
  engine::render::FontPtr GetFont() const;

  // ---- Word lists
  // False when an entry of badNames equals the whole nickname, ignoring case (ordinal).
  bool CanUseNick(std::string_view nick) const;
  // A random entry of names; "" for an empty list.
  std::string GetAIName() const;
  // One entry a line, in order, up to the first empty line or the end of the text.
  static std::vector<std::string> ReadWordList(std::string_view text);

  // ---- Built-in texts in the current language; an empty entry of RU or VI gives the English text,
  // a language outside 1..8 gives "".
  std::string GetMesageText() const;
  std::string GetAccountLockedText() const;
  std::string GetConfirmText() const;
  std::string GetContactUSText() const;
  std::string GetTryAgainText() const;
  std::string GetGoogleLoginText() const;
  std::string GetAppleLoginText() const;
  std::string GetStartText() const;
  std::string GetGuestLoginText() const;
  std::string GetNeedUpdateText() const;
  std::string GetNeedNewVersionText() const;
  std::string GetDuplicatedDeviceText() const;
  std::string GetServerCheckText() const;
  std::string GetItemSettlementText() const;
  // The name of the current language, whatever language is given.
  std::string GetLanguageNameText(::Language language) const;
  std::string GetSecText() const;
  std::string GetCheckingDataText() const;
  std::string GetDownloadDataText() const;
  std::string GetLoginToServerText() const;
  std::string GetWelcomeText() const;
  // "1st", "2nd", "3rd", "4th" ...; "3위", "第3名", "3位", "3er Rang".
  std::string GetRankingText(int ranking) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine ApplyUserLanguage();

  ::Language lan_ = ::Language::EN;
};
