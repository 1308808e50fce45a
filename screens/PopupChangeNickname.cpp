/*
 * Takes a nickname change from the typed text to the saved player record. OnClickChange runs
 * Refusal on the device first and sends only a name that passes; the answer then renames, charges
 * and saves in one go. The callback given to Show is used at most once, with true after an
 * accepted change or false on cancel, while a refusal leaves both it and the dialog in place.
 * asking_ spans the time between request and answer.
 */
#include "screens/PopupChangeNickname.h"

#include <string>
#include <utility>

#include "data/player/MNData.h"
#include "data/player/eGemConsumWhere.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Punctuation.h"
#include "engine/text/Text.h"
#include "engine/text/Utf16.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "framework/MNRes.h"
#include "online/NetworkManager.h"
#include "online/NetworkState.h"
#include "screens/ScreenBuild.h"

namespace {

constexpr LanguageID kTooFewJewels = LanguageID::local_45;  // 800043
constexpr LanguageID kNotUsable = LanguageID::local_379;    // 800268
constexpr LanguageID kBadCharacter = LanguageID::local_395; // 800284
constexpr LanguageID kTooLong = LanguageID::local_393;      // 800282
constexpr LanguageID kChanged = LanguageID::local_389;      // 800278
constexpr LanguageID kTitle = LanguageID::local_394;        // 800283
constexpr LanguageID kChangeCaption = LanguageID::local_377; // 800266
constexpr LanguageID kNoServer = LanguageID::local_304;     // 800191
// The first length that is refused, not the longest allowed: 15 units pass and 16 do not. A
// character beyond the BMP counts as two.
constexpr size_t kMaxUnits = 16;
constexpr std::string_view kGuestPrefix = "guest";

void Float(LanguageID id) {
  auto language = LanguageManager::Instance();
  MNRes::ShowSimpleAleart(language ? language->GetText(id) : std::string());
}

// White space or punctuation as a regular expression over UTF-16 units sees them: a surrogate half is
// neither, so a character beyond the BMP always passes.
bool HasBlankOrPunctuation(std::string_view name) {
  for (char16_t unit : engine::text::ToUtf16(name)) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    if (engine::text::IsWhiteSpace(unit) || engine::text::IsPunctuation(unit)) return true;
  }
  return false;
}

// Outside text on a label: tags are shown as typed.
std::string Shown(std::string_view name) { return engine::ui::Text::EscapeTags(name); }

}  // namespace

void PopupChangeNickname::Start() {
  auto language = LanguageManager::Instance();
  if (!language) {
    Debug::LogWarning("PopupChangeNickname: no language manager for the labels");
    return;
  }
  language->SetText(titleText.get(), kTitle);
  language->SetText(priceText.get(), "x" + std::to_string(jewelPrice));
  language->SetText(changeBtnText.get(), kChangeCaption);
  // The name is the player's own text, so it is escaped before it reaches a label that reads tags.
  if (MNData* data = MNData::ins.get()) language->SetText(namText.get(), Shown(data->GetNickName()));
}

void PopupChangeNickname::Show(std::function<void(bool)> onComplete) {
  // A callback still waiting from an earlier Show is replaced without being called.
  completeCallback = std::move(onComplete);
  gameObject()->SetActive(true);
  MNData* data = MNData::ins.get();
  // The field gets the raw name, not the escaped one, because its text is what gets edited and
  // sent.
  if (auto* field = nameIF.get(); field && data) field->SetText(data->GetNickName());
}

// The order decides which message appears: "a b" with 499 jewels reports too few jewels, and only
// with 500 or more does it report the blank. Nothing is changed here, so it can be called at any
// time.
std::optional<LanguageID> PopupChangeNickname::Refusal(std::string_view name, int32_t jewels,
                                                        std::string_view current) const {
  if (jewels < jewelPrice) return kTooFewJewels;
  if (name.empty()) return kNotUsable;
  auto language = LanguageManager::Instance();
  // Without a language manager the word check is skipped and the remaining rules still apply.
  if (language && !language->CanUseNick(name)) return kNotUsable;
  if (HasBlankOrPunctuation(name)) return kBadCharacter;
  // The comparison is by exact units, so "guest12" is refused while "Guest1" and "gues" pass.
  if (engine::text::StartsWithOrdinal(name, kGuestPrefix)) return kNotUsable;
  if (name == current) return kNotUsable;
  if (engine::text::Utf16Length(name) >= kMaxUnits) return kTooLong;
  return std::nullopt;
}

void PopupChangeNickname::OnClickChange() {
  MNData* data = MNData::ins.get();
  NetworkManager* network = NetworkManager::Instance().get();
  if (!data || !network) {
    Debug::LogError("PopupChangeNickname: no player data or network to change the name with");
    return;
  }
  if (asking_) return;
  const std::string name = nameIF ? nameIF->text() : std::string();
  if (auto refusal = Refusal(name, data->GetJewel(), data->GetNickName())) {
    Float(*refusal);
    return;
  }
  // Set before the request goes out, so that an answer arriving at once can clear it and it does
  // not stay set.
  asking_ = true;
  engine::Ref<PopupChangeNickname> self(this);
  // The name is captured by value, so what is stored is the name the server was asked about,
  // whatever the field holds by then.
  network->ChangeNickName(name, [self, name](NetworkState state, bool accepted) {
    PopupChangeNickname* dialog = self.get();
    // Cleared ahead of every return below, so the player can try again after a failure or a
    // refusal.
    if (dialog) dialog->asking_ = false;
    if (state != NetworkState::NORMAL) {
      Float(kNoServer);
      return;
    }
    if (!accepted) {
      Float(kNotUsable);
      return;
    }
    // The server keeps the name now: the player pays and keeps it even when the dialog is gone.
    MNData* player = MNData::ins.get();
    if (!player) {
      Debug::LogError("PopupChangeNickname: the server took the name, but there is no player data to keep it");
      return;
    }
    // With the dialog gone its price cannot be read, so the default of jewelPrice is charged; the
    // two numbers must be kept equal.
    const int32_t price = dialog ? dialog->jewelPrice : 500;
    player->SetNickName(name);
    Float(kChanged);
    player->UseJewel(price, true, eGemConsumWhere::ChangeNickname);
    // The name and the price reach the device together.
    player->SaveUserDataLocal();
    if (!dialog) return;
    dialog->gameObject()->SetActive(false);
    // The callback is moved out and the member emptied before the call, so a callback that opens
    // the dialog again can set a new one without losing it. The explicit nullptr is needed because
    // a moved-from std::function has no defined content.
    if (auto callback = std::move(dialog->completeCallback)) {
      dialog->completeCallback = nullptr;
      callback(true);
    }
  });
}

void PopupChangeNickname::OnClickCancel() {
  gameObject()->SetActive(false);
  // Same order as after an accepted change: the member is empty before the callback runs.
  if (auto callback = std::move(completeCallback)) {
    completeCallback = nullptr;
    callback(false);
  }
}

PopupChangeNickname* PopupChangeNickname::Build(engine::SceneObject& panel) {
  namespace s = kelvaris::screens;
  auto* dialog = panel.AddComponent<PopupChangeNickname>();
  dialog->titleText = s::Label(&panel, "titleText", {0, 220}, {700, 70});
  dialog->namText = s::Label(&panel, "namText", {0, 130}, {700, 60});
  dialog->nameIF = s::MakeField(&panel, "nameIF", {0, 30}, {600, 90});
  dialog->priceText = s::Label(&panel, "priceText", {0, -70}, {300, 60});
  engine::Ref<PopupChangeNickname> self(dialog);
  auto* change = s::MakeButton(&panel, "_btnChange", {-170, -200}, {280, 100});
  change->onClick.Add([self] {
    if (PopupChangeNickname* d = self.get()) d->OnClickChange();
  });
  // MakeButton creates the caption itself, so the label is picked up from the button's children.
  dialog->changeBtnText = change->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  auto* cancel = s::MakeButton(&panel, "_btnCancel", {170, -200}, {280, 100}, "X");
  cancel->onClick.Add([self] {
    if (PopupChangeNickname* d = self.get()) d->OnClickCancel();
  });
  dialog->cancelBtnText = cancel->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  return dialog;
}
