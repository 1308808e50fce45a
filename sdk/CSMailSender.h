#pragma once
// The support mail: opens the device's mail app on a message to the studio's support address (setting
// "sdk.CSMailSender.address"), with a fixed subject and a body that names the player, the app, the
// device, the sign-in and the language. Nothing is awaited.
#include <cstdint>
#include <string>
#include <string_view>

class CSMailSender {
 public:
  CSMailSender() = delete;

  static constexpr const char* kAddressSetting = "sdk.CSMailSender.address";

  static void SendCSMail(int32_t uid);
  // UTF-8 percent-escaping in the form style, with the blank written "%20" rather than "+".
  static std::string EscapeURL(std::string_view text);
  // The mail's body before escaping.
  static std::string Body(int32_t uid);
};
