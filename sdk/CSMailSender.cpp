/*
 * Opens the device's mail app with a support message already filled in. SendCSMail takes the
 * address from the settings, has Body collect the player, app and device details as plain text,
 * and escapes subject and body separately before joining them into a mailto link. Escaping the
 * finished link instead would also destroy its own "?", "&" and "=".
 */
#include "sdk/CSMailSender.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "engine/text/EnumNames.h"
#include "framework/Language.h"
#include "framework/LanguageManager.h"
#include "sdk/GameClientInfo.h"
#include "sdk/IDPConnector.h"

namespace {

bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '*';
}

}  // namespace

std::string CSMailSender::EscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Room for the worst case, where each byte becomes three characters.
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // A plain char may be negative, and shifting it would then index outside kHex. Multi-byte text
    // is escaped byte by byte; a line break, 0x0A, becomes "%0A".
    const auto c = static_cast<unsigned char>(ch);
    if (KeptAsIs(c)) {
      out += ch;
    } else if (c == ' ') {
      // Form style writes the blank as "+"; mail apps want "%20". A literal "+" was escaped above.
      out += "%20";
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string CSMailSender::Body(int32_t uid) {
  // Without a login provider both stay empty, and their lines still appear in the mail.
  std::string userId;
  std::string type;
  if (Zandrel::IIdProvider* idp = Zandrel::IDPConnector::Instance().IDP()) {
    userId = idp->GetUserID();
    type = engine::text::EnumToString(idp->GetIDPType());
  }
  const ::Language language = LanguageManager::Instance() ? LanguageManager::Instance()->Language() : ::Language::EN;

  std::string body = "Please fill in the content here.\n\n\n\n________Game : Kelvaris\n\nUID : ";
  body += std::to_string(uid);
  body += "\n\nVER : " + engine::Application::version();
  body += "\n\nDevice Model : " + engine::SystemInfo::deviceModel();
  body += "\n\nDevice OS : " + engine::SystemInfo::operatingSystem();
  body += "\n\nUserID :" + userId;
  body += "\n\nType :" + type;
  body += "\n\nDeviceID :" + Zandrel::GameClientInfo::Instance().GetDeviceID();
  body += "\n\nLang :" + engine::text::EnumToString(language);
  body += "\n\n________";
  return body;
}

void CSMailSender::SendCSMail(int32_t uid) {
  const std::string address = engine::Settings::Current().GetString(kAddressSetting, "");
  // Only a warning: the mail still opens, with no recipient filled in.
  if (address.empty()) Debug::LogWarning(std::string("CSMailSender: no support address in ") + kAddressSetting);
  const std::string subject = EscapeURL("Kelvaris Contact");
  const std::string body = EscapeURL(Body(uid));
  engine::Application::OpenURL("mailto:" + address + "?subject=" + subject + "&body=" + body);
}
