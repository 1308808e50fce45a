// The two picture caches over the development server's promotion pictures and a temporary persistent
// folder: one GET per kind and URL, a new URL replacing the old file, failed and undecodable downloads,
// the differences of the cross-promotion cache, and the safe file names.
#include "sdk/ImageDownloadManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Settings.h"
#include "engine/crypto/Sha256.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/render/TextureSprite.h"
#include "sdk/ImageFiles.h"
#include "sdk/ZndImageCache.h"
#include "testing/GameTest.h"
#include "testing/engine/TempDir.h"
#include "tools/devserver/DevServer.h"

namespace {

namespace fs = std::filesystem;
using engine::render::SpritePtr;
using Zandrel::ImageDownloadManager;
using Zandrel::Bantro::AdType;
using Zandrel::Bantro::ZndImageCache;

// Runs both caches against the development server, with a data folder of its own for each test.
// Load and LoadPromo turn the caches' callbacks into return values, and Gets tells whether a
// picture came over the network or from disk.
class PictureCacheTest : public kelvaris::testing::GameTest {
 protected:
  PictureCacheTest() : GameTest({.backend = Backend::DevServer}) {
    // Members are built before this body runs, so dir already exists here; the cache folders must
    // resolve to it before a test loads its first picture.
    engine::Settings::Current().Set("app.data_dir", dir.path());
  }

  std::string Picture(const std::string& name) { return fixture.server().Url("/studio_promo/images/") + name; }
  size_t Gets(const std::string& name) { return fixture.server().RequestCount("/studio_promo/images/" + name); }

  // The default value, a null sprite with an empty url, is what a load without an answer returns.
  // A failed load also has a null sprite but carries the URL asked for, so checking url tells the
  // two apart.
  struct Loaded {
    SpritePtr sprite;
    std::string url;
  };
  // got stays empty until the callback fills it, and Pump waits for that, so a load answered at
  // once and one that waits for the server look the same to a test.
  Loaded Load(const std::string& kind, const std::string& url) {
    std::optional<Loaded> got;
    ImageDownloadManager::LoadSprite(kind, url, [&got](SpritePtr s, const std::string& u) { got = Loaded{s, u}; });
    fixture.Pump([&] { return got.has_value(); });
    return got.value_or(Loaded{});
  }
  Loaded LoadPromo(AdType kind, const std::string& url) {
    std::optional<Loaded> got;
    ZndImageCache::LoadSprite(*holder, kind, url, [&got](SpritePtr s, const std::string& u) { got = Loaded{s, u}; });
    fixture.Pump([&] { return got.has_value(); });
    return got.value_or(Loaded{});
  }

  kelvaris::testing::TempDir dir{"kelvaris-pictures"};
  // ZndImageCache::LoadSprite takes a component as its first argument; this empty one fills that
  // place.
  struct Holder : engine::Component {};
  engine::Component* holder = engine::SceneObject::Create("Holder")->AddComponent<Holder>();
};

TEST_F(PictureCacheTest, OneDownloadPerKindAndUrlAndANewUrlReplacesTheFile) {
  const Loaded first = Load("banner", Picture("banner.png"));
  ASSERT_NE(first.sprite, nullptr);
  EXPECT_EQ(first.url, Picture("banner.png"));
  // The size is the picture's own in pixels, one unit per pixel, and the pivot is its centre;
  // MakeSprite sets both.
  EXPECT_EQ(first.sprite->size, engine::Vector2(320, 100));
  EXPECT_EQ(first.sprite->pivot, engine::Vector2(0.5f, 0.5f));
  // Made over the picture itself.
  EXPECT_EQ(static_cast<const engine::render::TextureSprite&>(*first.sprite).texture->width, 320);
  EXPECT_TRUE(fs::exists(dir.file("banner/banner.png")));
  EXPECT_EQ(plain->GetString("IMD_banner"), Picture("banner.png"));

  const Loaded again = Load("banner", Picture("banner.png"));
  ASSERT_NE(again.sprite, nullptr);
  EXPECT_EQ(Gets("banner.png"), 1u) << "the second from the file";

  // A new URL for the kind: the old file goes, the new picture is fetched and kept.
  const Loaded next = Load("banner", Picture("popup.png"));
  ASSERT_NE(next.sprite, nullptr);
  EXPECT_EQ(next.sprite->size, engine::Vector2(360, 640));
  EXPECT_FALSE(fs::exists(dir.file("banner/banner.png")));
  EXPECT_TRUE(fs::exists(dir.file("banner/popup.png")));
  EXPECT_EQ(plain->GetString("IMD_banner"), Picture("popup.png"));

  // An unreadable cached file counts as missing.
  { std::ofstream(dir.file("banner/popup.png"), std::ios::trunc) << "broken"; }
  // The file exists but its six bytes are no PNG, so the stored URL still matches while the decode
  // fails. The load falls back to a second GET, which takes the count from 1 to 2.
  ASSERT_NE(Load("banner", Picture("popup.png")).sprite, nullptr);
  EXPECT_EQ(Gets("popup.png"), 2u);
}

TEST_F(PictureCacheTest, FailedOrUndecodableDownloadsCacheNothing) {
  const Loaded missing = Load("icon", Picture("none.png"));
  EXPECT_EQ(missing.sprite, nullptr);
  EXPECT_EQ(missing.url, Picture("none.png"));
  EXPECT_FALSE(plain->HasKey("IMD_icon"));

  fixture.server().SendGarbage("/studio_promo/images/icon.png");
  const Loaded garbage = Load("icon", Picture("icon.png"));
  EXPECT_EQ(garbage.sprite, nullptr);
  EXPECT_FALSE(fs::exists(dir.file("icon/icon.png")));
  EXPECT_FALSE(plain->HasKey("IMD_icon"));
  // With the fault gone the server can serve icon.png again, so the null sprites below come from
  // the refused kinds.
  fixture.server().ClearFaults();

  // A kind that is not a folder name of its own is refused before any request.
  const size_t before = fixture.server().requests().size();
  EXPECT_EQ(Load("../x", Picture("icon.png")).sprite, nullptr);
  EXPECT_EQ(Load("", Picture("icon.png")).sprite, nullptr);
  EXPECT_EQ(fixture.server().requests().size(), before);
}

TEST_F(PictureCacheTest, ThePromotionCacheUsesAnyFileAndStoresNoKey) {
  ASSERT_NE(LoadPromo(AdType::icon, Picture("icon.png")).sprite, nullptr);
  EXPECT_TRUE(fs::exists(dir.file("icon/icon.png")));
  EXPECT_FALSE(plain->HasKey("IMD_icon"));
  // The first load left icon/icon.png on disk with no stored URL, so this one is served on the
  // strength of the file alone.
  ASSERT_NE(LoadPromo(AdType::icon, Picture("icon.png")).sprite, nullptr);
  EXPECT_EQ(Gets("icon.png"), 1u);
  // Another kind, its own folder.
  ASSERT_NE(LoadPromo(AdType::popup, Picture("icon.png")).sprite, nullptr);
  EXPECT_TRUE(fs::exists(dir.file("popup/icon.png")));
  EXPECT_EQ(LoadPromo(AdType::popup, Picture("gone.png")).sprite, nullptr);
}

TEST(ImageFileNames, NamesFromOutsideStayInsideTheirFolder) {
  const struct {
    const char* url;
    std::string want;
  } cases[] = {
      {"https://cdn.example/p/a.png", "a.png"},
      {"https://cdn.example/p/a.png?x=1#f", "a.png"},
      {"https://cdn.example/p/../../../etc/x", "x"},
      {"https://cdn.example/p/%2e%2e", "_2e_2e"},
      {"https://cdn.example/p/", engine::crypto::Sha256Hex("https://cdn.example/p/")},
      {"https://cdn.example/p/..?a", engine::crypto::Sha256Hex("https://cdn.example/p/..?a")},
      {"noslash", "noslash"},
      {"https://cdn.example/p/\xED\x94\xBD.png", "___.png"},
      {"https://cdn.example/p/a b\\c.png", "a_b_c.png"},
  };
  // In the table, cutting the query first turns "..?a" into "..", which falls back to the hash of
  // the whole URL, query included. Percent codes are not decoded, so "%2e%2e" becomes "_2e_2e",
  // and a character of three UTF-8 bytes becomes three underscores.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const std::string name = Zandrel::ImageFiles::FileNameFromURL(c.url);
    EXPECT_EQ(name, c.want);
    EXPECT_TRUE(Zandrel::ImageFiles::IsSafeName(name));
  }
  // The table compares Sha256Hex only with itself; this well-known value for "abc" checks the hash
  // function on its own.
  EXPECT_EQ(engine::crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "k\xC3\xA9"}) EXPECT_FALSE(Zandrel::ImageFiles::IsSafeName(bad));
}

}  // namespace
