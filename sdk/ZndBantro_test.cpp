// The cross-promotion widget against the development server's promotion service, and the video panel
// over the scripted web-video player.
#include "sdk/ZndBantro.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/services/WebVideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "sdk/CrossPromo.h"
#include "testing/GameTest.h"
#include "testing/engine/TempDir.h"
#include "tools/devserver/DevServer.h"

namespace {

using kelvaris::devserver::PromoSettings;
using Zandrel::Bantro::AdType;
using Zandrel::Bantro::ZndBantro;

class ZndBantroTest : public kelvaris::testing::GameTest {
 protected:
  // The host must be in the settings before a widget exists, because Awake reads it once and
  // builds the request URL from it. The data directory is a temporary one belonging to the
  // fixture.
  ZndBantroTest() : GameTest({.backend = Backend::DevServer}) {
    engine::Settings::Current().Set("app.data_dir", dir.path());
    engine::Settings::Current().Set(ZndBantro::kHostSetting, fixture.server().PromoHost());
  }

  // A widget of that kind on a fresh picture, run until its answer (and picture) arrived.
  ZndBantro* Widget(AdType kind) {
    engine::SceneObject* obj = engine::SceneObject::CreateUI("Bantro");
    // The Image goes on first: Awake looks it up on the same object, and without it Start sends no
    // request.
    obj->AddComponent<engine::ui::Image>();
    auto* widget = obj->AddComponent<ZndBantro>();
    // Setting the kind after AddComponent is early enough, since adType is first read when the
    // answer has come and the picture is loaded.
    widget->adType = kind;
    // The count is taken before pumping, so the wait ends on this widget's own request and not on
    // one from an earlier widget. Settle then lets the answer and the picture load finish.
    const size_t infos = fixture.server().RequestCount(kelvaris::devserver::DevServer::kPromoInfoPath);
    fixture.Pump([&] { return fixture.server().RequestCount(kelvaris::devserver::DevServer::kPromoInfoPath) > infos; });
    Settle();
    return widget;
  }
  static bool Shown(ZndBantro* w) { return w->image && w->image->enabled(); }
  size_t PictureGets() {
    size_t n = 0;
    // rfind with position 0 matches only at the start of the path, so this is a prefix test; its
    // bool adds 1 or 0 to the count.
    for (const auto& r : fixture.server().requests()) n += r.path.rfind("/studio_promo/images/", 0) == 0;
    return n;
  }

  kelvaris::testing::TempDir dir{"kelvaris-bantro"};
};

TEST_F(ZndBantroTest, ShowsThePictureOfItsKindAndReusesTheCachedFile) {
  ZndBantro* banner = Widget(AdType::banner);
  ASSERT_TRUE(banner->bantroData.has_value());
  EXPECT_TRUE(Shown(banner));
  EXPECT_EQ(banner->image->sprite()->size, engine::Vector2(320, 100));
  // useSetNativeSize is on by default, so the rectangle takes the sprite's 320 x 100.
  EXPECT_EQ(banner->image->rectTransform()->sizeDelta(), engine::Vector2(320, 100)) << "native size";
  EXPECT_EQ(banner->GetImageURL(), fixture.server().Url("/studio_promo/images/banner.png"));
  // The widget's POST is the first request this server sees, ahead of the picture GET. Parsing
  // without exceptions turns a bad body into a failed comparison instead of a throw.
  const auto sent = nlohmann::json::parse(fixture.server().requests().front().body, nullptr, false);
  EXPECT_EQ(sent, (nlohmann::json{{"app_key", "QZ"}, {"device", "aos"}}));

  // The second widget asks the service again, but the picture count stays at 1 for both together.
  ZndBantro* second = Widget(AdType::banner);
  EXPECT_TRUE(Shown(second));
  EXPECT_EQ(PictureGets(), 1u) << "the second widget reads the cached file";
}

TEST_F(ZndBantroTest, TheClickOpensOnlyASafeLink) {
  PromoSettings promo;
  promo.bantro_url = "https://promo.example.com/go?app=7";
  // The promotion has to be set before the widget is made, because the widget asks just once, at
  // its start.
  fixture.server().SetPromo(promo);
  ZndBantro* widget = Widget(AdType::banner);
  EXPECT_EQ(widget->GetClickURL(), "https://promo.example.com/go?app=7&psid=QZ&psn=QZ&pssid=banner&pssn=banner&kw=banner");
  // Later checks count from this number, so links opened before this point do not matter.
  const size_t opened = engine::Application::openedUrls().size();
  widget->OnClick();
  ASSERT_EQ(engine::Application::openedUrls().size(), opened + 1);
  EXPECT_EQ(engine::Application::openedUrls().back(), widget->GetClickURL());

  // GetClickURL builds the link anew at each click, so changing the stored record is enough and no
  // new answer is needed. The second link fails on its host, http being allowed to loopback hosts
  // only; the others fail on their scheme.
  for (const char* link : {"javascript:alert(1)//?", "http://example.com/go?a=1", "file:///etc/passwd?", "intent://x"}) {
    SCOPED_TRACE(link);
    widget->bantroData->bantro_url = link;
    widget->OnClick();
    EXPECT_EQ(engine::Application::openedUrls().size(), opened + 1);
  }
  // The development server runs on a loopback host, so its plain http link passes and the total
  // becomes opened + 2.
  widget->bantroData->bantro_url = fixture.server().Url("/go?a=1");
  widget->OnClick();
  EXPECT_EQ(engine::Application::openedUrls().size(), opened + 2) << "http to this machine";

  // Before an answer a click does nothing.
  widget->bantroData.reset();
  widget->OnClick();
  EXPECT_EQ(engine::Application::openedUrls().size(), opened + 2);
}

TEST_F(ZndBantroTest, StaysHiddenWithoutSomethingToShow) {
  PromoSettings off;
  off.show_on = 0;
  fixture.server().SetPromo(off);
  ZndBantro* notShown = Widget(AdType::icon);
  // The record is kept even when show_on is 0; what is held back is the picture, hence no picture
  // GET.
  EXPECT_TRUE(notShown->bantroData.has_value());
  EXPECT_FALSE(Shown(notShown));
  EXPECT_EQ(PictureGets(), 0u);

  PromoSettings missing;
  // The record is valid and says to show, but its picture cannot be fetched, so the load ends with
  // a null sprite and the image stays disabled.
  missing.icon_name = "nothing.png";
  fixture.server().SetPromo(missing);
  EXPECT_FALSE(Shown(Widget(AdType::icon)));

  const struct {
    const char* name;
    std::function<void()> fault;
  } cases[] = {
      {"garbage", [&] { fixture.server().SendGarbage(kelvaris::devserver::DevServer::kPromoInfoPath); }},
      {"no picture record",
       [&] { fixture.server().FailWithStatus(kelvaris::devserver::DevServer::kPromoInfoPath, 200, R"({"show_on":1})"); }},
      {"a failed request", [&] { fixture.server().FailWithStatus(kelvaris::devserver::DevServer::kPromoInfoPath, 500); }},
  };
  // Each case leaves LoadInfomation by a different exit: a parse error, a parsed record without
  // bantro_image_info, and a failed post.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.fault();
    ZndBantro* w = Widget(AdType::icon);
    // The empty bantroData sets these cases apart from show_on 0, where the image is hidden too
    // but the record is kept.
    EXPECT_FALSE(w->bantroData.has_value());
    EXPECT_FALSE(Shown(w));
    // Faults are cleared in each round so that the next case meets only its own.
    fixture.server().ClearFaults();
  }
}

class CrossPromoTest : public kelvaris::testing::GameTest {
 protected:
  // Builds by hand the objects and references the panel works with. The scripted player is
  // registered before the panel is created, and the one frame runs last, so that the panel starts
  // with both the player and its fields in place.
  CrossPromoTest() {
    player = std::make_shared<engine::services::ScriptedWebVideoPlayer>();
    engine::services::Services::Current().Use<engine::services::WebVideoPlayer>(player);
    engine::SceneObject* root = engine::SceneObject::CreateUI("CrossPromo");
    promo = root->AddComponent<Zandrel::CrossPromo>();
    frame = engine::SceneObject::CreateUI("Frame", root);
    frame->SetActive(false);
    promo->_renderFrame = frame;
    promo->_gameName = engine::SceneObject::CreateUI("Title", root)->AddComponent<engine::ui::Text>();
    promo->_renderTarget = engine::SceneObject::CreateUI("Video", frame)->AddComponent<engine::ui::RawImage>();
    promo->_renderTargetRT = promo->_renderTarget->rectTransform();
    promo->_renderBgRT = engine::SceneObject::CreateUI("Bg", frame)->rectTransform();
    // The height of 300 is what the video's width is worked out from in the test below.
    promo->_renderBgRT->SetSizeDelta(engine::Vector2(500, 300));
    Frames(1);  // start: the player's events
  }

  std::shared_ptr<engine::services::ScriptedWebVideoPlayer> player;
  Zandrel::CrossPromo* promo = nullptr;
  engine::SceneObject* frame = nullptr;
};

TEST_F(CrossPromoTest, PlaysLoopingAtTheEndOfTheFrameAndSizesTheVideo) {
  // Nothing was registered under this name, so neither the frame nor the current key may change.
  promo->Play("unknown", false);
  EXPECT_FALSE(frame->activeSelf()) << "a name never set leaves the panel as it was";
  EXPECT_TRUE(promo->_currentBannerKey.empty());

  promo->SetPromoInfo("Tower", "https://video.example/t.mp4", "https://store.example/t");
  EXPECT_EQ(promo->_gameName->text(), "Tower");
  promo->Play("Tower", true);
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_TRUE(player->plays.empty()) << "at the end of the frame";
  // Play shows the frame at once but reaches the player only when the frame ends, so one frame has
  // to pass before plays is filled.
  Frames(1);
  ASSERT_EQ(player->plays.size(), 1u);
  EXPECT_EQ(player->plays[0].url, "https://video.example/t.mp4");
  EXPECT_TRUE(player->plays[0].loop);

  // The video fills the background's height and keeps its proportions: 300 / 1080 * 1920 gives a
  // width of about 533.3.
  player->LoadThumbnail(1920, 1080);
  EXPECT_FLOAT_EQ(promo->_renderTargetRT->sizeDelta().x, 300.0f / 1080.0f * 1920.0f);
  EXPECT_EQ(promo->_renderTarget->texture(), player->RenderTexture());

  promo->OnClickPromoBanner();  // reports to the hub, which sends nothing
  // Stop works in two steps: the player stops and the key is cleared at once, while the frame
  // object stays active until the end of the frame.
  promo->Stop();
  EXPECT_EQ(player->stops, 1);
  EXPECT_TRUE(promo->_currentBannerKey.empty());
  EXPECT_TRUE(frame->activeSelf());
  Frames(1);
  EXPECT_FALSE(frame->activeSelf());
  promo->OnClickPromoBanner();  // nothing current: nothing
}

}  // namespace
