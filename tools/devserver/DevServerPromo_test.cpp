// The studio's cross-promotion service and content host on the development server: the promotion
// answer, its pictures and the spec documents, and the path rules that keep every file inside its folder.
#include <gtest/gtest.h>

#include <httplib.h>

#include <string>

#include "tools/devserver/DevServer.h"
#include "tools/devserver/Json.h"

namespace {

using kelvaris::devserver::DevServer;

class DevServerPromoTest : public ::testing::Test {
 protected:
  // Static, because it runs in a member initialiser. The path is joined by the compiler, which
  // works only while KELVARIS_SOURCE_DIR is a string literal.
  static DevServer::Options ContentOptions() {
    DevServer::Options o;
    o.settings.contentDir = KELVARIS_SOURCE_DIR "/content";
    return o;
  }
  void SetUp() override { ASSERT_TRUE(server.running()) << server.error(); }

  DevServer server{ContentOptions()};
  // Reads the port from server, so it must be declared after it.
  httplib::Client client{"127.0.0.1", server.port()};
};

TEST_F(DevServerPromoTest, ThePromotionAnswerAndItsPictures) {
  auto info = client.Post(DevServer::kPromoInfoPath, R"({"app_key":"QZ","device":"aos"})", "application/json");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->status, 200);
  const auto answer = kelvaris::devserver::Json::parse(info->body);
  EXPECT_EQ(answer.at("show_on"), 1);
  const std::string base = answer.at("bantro_image_info").at("url");
  // The answer carries the folder's full address; a picture's file name is appended straight to
  // it, as the icon request below does with the path.
  EXPECT_EQ(base, server.Url(DevServer::kPromoImagePath));
  // app_key has to be a string: the number 1 is refused with 400.
  EXPECT_EQ(client.Post(DevServer::kPromoInfoPath, R"({"app_key":1})", "application/json")->status, 400);
  EXPECT_EQ(client.Get(DevServer::kPromoInfoPath)->status, 405);

  auto icon = client.Get(std::string(DevServer::kPromoImagePath) + "icon.png");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->status, 200);
  EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
  // A PNG file starts with one non-text byte followed by the letters PNG, so bytes 1 to 3 show
  // that real picture data came back and not an error page.
  EXPECT_EQ(icon->body.substr(1, 3), "PNG");

  auto spec = client.Get("/studio_cdn/kelvaris-ss/kelvaris-ss-spec-1.json");
  ASSERT_TRUE(spec);
  EXPECT_EQ(spec->status, 200);
  EXPECT_FALSE(spec->body.empty());
}

TEST_F(DevServerPromoTest, PathsStayInsideTheirFolders) {
  // Two refusals are told apart. A path that climbs out with "..", plain or with an encoded slash,
  // or that goes on below a file gets 403. A well-formed path to something not served, such as
  // icon.txt, gets 404.
  const struct {
    const char* path;
    int status;
  } cases[] = {
      {"/studio_promo/images/..%2Fkelvaris-ss-spec-1.json", 403},
      {"/studio_promo/images/../README.md", 403},
      {"/studio_promo/images/none.png", 404},
      {"/studio_promo/images/icon.txt", 404},
      {"/studio_cdn/kelvaris-ss/kelvaris-ss-EN-1.json", 404},
      {"/studio_cdn/other/other-spec-1.json", 404},
      {"/studio_cdn/../kelvaris-ss/kelvaris-ss-spec-1.json", 403},
      {"/studio_cdn/kelvaris-ss/kelvaris-ss-spec-1.json/x", 403},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = client.Get(c.path);
    // A missing answer ends the whole test here, so the cases after it do not run.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
  }
}

}  // namespace
