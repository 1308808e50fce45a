// The support mail link: the exact body, the escaping of blanks and "+", the address from the settings.
#include "sdk/CSMailSender.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "sdk/IDPConnector.h"
#include "testing/GameTest.h"

namespace {

// Checks the support mail from the settings down to the link handed to the application. The
// fixture fixes the device, version and address settings, so the body and the link head can be
// compared with exact text. One test signs in, reads the body, sends the mail and inspects the
// last opened URL; the other feeds the escaping a table of inputs and needs no fixture.
class CSMailSenderTest : public kelvaris::testing::GameTest {
 protected:
  CSMailSenderTest()
      : GameTest({.settings = [](engine::Settings& s) {
          s.Set("device.id", "dev-42");
          s.Set("device.model", "Pixel 8");
          // The plus sits beside a blank here, so one value shows both escapes: "%2B" for the plus
          // and "%20" for the blank.
          s.Set("device.os", "Android+OS 14");
          s.Set("app.version", "1.4.2");
          s.Set(CSMailSender::kAddressSetting, "help@studio.example");
        }}) {}
};

TEST_F(CSMailSenderTest, TheLinkCarriesTheEscapedSubjectAndBody) {
  // Signing in must come before the body is built: the expected text takes "guest" and the user id
  // "dev-42" from it.
  Zandrel::IDPConnector::Instance().ForceSignInGuest(nullptr);
  EXPECT_EQ(CSMailSender::Body(-1),
            "Please fill in the content here.\n\n\n\n________Game : Kelvaris\n\nUID : -1\n\nVER : 1.4.2\n\n"
            "Device Model : Pixel 8\n\nDevice OS : Android+OS 14\n\nUserID :dev-42\n\nType :guest\n\n"
            "DeviceID :dev-42\n\nLang :EN\n\n________");

  CSMailSender::SendCSMail(-1);
  ASSERT_FALSE(engine::Application::openedUrls().empty());
  const std::string& url = engine::Application::openedUrls().back();
  const std::string head = "mailto:help@studio.example?subject=Kelvaris%20Contact&body=";
  // A mismatch has to stop the test here, because the substr below throws when the URL is shorter
  // than the head.
  ASSERT_EQ(url.substr(0, head.size()), head);
  const std::string body = url.substr(head.size());
  EXPECT_EQ(body, CSMailSender::EscapeURL(CSMailSender::Body(-1)));
  EXPECT_NE(body.find("UID%20%3A%20-1%0A%0AVER%20%3A%201.4.2"), std::string::npos) << body;
  EXPECT_NE(body.find("Android%2BOS%2014"), std::string::npos) << "a \"+\" stays a \"+\": " << body;
  EXPECT_EQ(body.find('+'), std::string::npos);
  EXPECT_EQ(body.find(' '), std::string::npos);
}

TEST(CSMailSenderEscape, FormStyleWithPercentBlanks) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Kelvaris Contact", "Kelvaris%20Contact"},
      {"a+b", "a%2Bb"},
      {"x&y=z?#", "x%26y%3Dz%3F%23"},
      {"-._*~", "-._*%7E"},
      {"\xC3\xA9", "%C3%A9"},  // é in UTF-8
      {"line\nnext", "line%0Anext"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CSMailSender::EscapeURL(c.in), c.out) << c.in;
}

}  // namespace
