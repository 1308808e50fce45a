// The studio spec download: the file name and URL by version, the previous version's copy removed, the
// stored copy answering without a request, refused answers, the local copy, and a real download from
// the development server's studio content host.
#include "sdk/DataDownloader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "engine/net/FakeHttpBackend.h"
#include "sdk/GameClientInfo.h"
#include "sdk/SpecData.h"
#include "testing/GameTest.h"
#include "tools/devserver/DevServer.h"

namespace {

using engine::net::FakeReply;
using Zandrel::DataDownloader;

// The address is built from both settings below plus the file name: host, project folder, then
// "P-spec-7.json" for project "P" at version 7.
constexpr const char* kUrl = "https://cdn.example/P/P-spec-7.json";

class DataDownloaderTest : public kelvaris::testing::GameTest {
 protected:
  // These settings are a default argument, so a derived fixture that passes its own Options
  // replaces them whole and must supply the project and host itself.
  explicit DataDownloaderTest(Options options = {.settings = [](engine::Settings& s) {
    s.Set("sdk.GameServerInfo", nlohmann::json{{"_projectID", "P"}, {"_ProductCDN", "https://cdn.example"}});
  }})
      : GameTest(std::move(options)) {}

  // Runs a spec download to its end; the callback's answer, none when it never came.
  std::optional<bool> Download(SpecData& target) {
    // Three outcomes stay apart here: true and false come from the callback, while an empty value
    // means the pump ended without one. The callback may also come before BeginDownloadSpecData
    // returns, in which case the pump's condition already holds.
    std::optional<bool> outcome;
    DataDownloader::Instance().BeginDownloadSpecData(target, [&outcome](bool ok) { outcome = ok; });
    fixture.Pump([&] { return outcome.has_value(); });
    return outcome;
  }

  // Held by the fixture, since a download writes into its target after the call that started it
  // has returned.
  SpecData target;
};

TEST_F(DataDownloaderTest, TheCurrentVersionIsDownloadedOnceAndKept) {
  Zandrel::GameClientInfo::Instance().SpecVersion = 7;
  // Version 6 is the one just before 7, so its stored copy is the one the download has to remove.
  plain->SetString("P-spec-6.json", "{\"old\":1}");
  fixture.fake().Queue(kUrl, FakeReply::Json(R"({"rows":[1,2]})"));

  EXPECT_EQ(Download(target), true);
  EXPECT_EQ(fixture.fake().RequestCount(kUrl), 1u);
  EXPECT_FALSE(plain->HasKey("P-spec-6.json")) << "the previous version's copy";
  EXPECT_EQ(plain->GetString("P-spec-7.json"), R"({"rows":[1,2]})");
  EXPECT_EQ(plain->GetString(DataDownloader::kLastSpecDataName), "P-spec-7.json");
  EXPECT_EQ(target.GetSpecData(), R"({"rows":[1,2]})");
  EXPECT_EQ(target.GetVersion(), 7);

  // Asked again: from the store, no request.
  SpecData again;
  // Only one reply was queued and the count stays at 1, so this text can only have come from the
  // store.
  EXPECT_EQ(Download(again), true);
  EXPECT_EQ(fixture.fake().RequestCount(kUrl), 1u);
  EXPECT_EQ(again.GetSpecData(), R"({"rows":[1,2]})");

  // The local load is given no version; it finds the text through the name kept under
  // kLastSpecDataName.
  SpecData local;
  DataDownloader::Instance().LoadLocalSpecData(local);
  EXPECT_EQ(local.GetVersion(), DataDownloader::kLocalSpecVersion);
  EXPECT_EQ(local.GetSpecData(), R"({"rows":[1,2]})");
}

// All cases share one fixture and one address. Each must leave the store empty, or the next would
// be answered from the store and its queued reply never requested.
TEST_F(DataDownloaderTest, RefusedAnswersStoreNothing) {
  Zandrel::GameClientInfo::Instance().SpecVersion = 7;
  const struct {
    const char* name;
    FakeReply reply;
    const char* logged;
  } cases[] = {
      {"empty", FakeReply::Json(""), "Download data is empty."},
      {"not JSON", FakeReply::Json("<html>busy</html>"), "not a JSON document"},
      {"404", FakeReply::Status(404, "no"), "Download error."},
      {"no connection", FakeReply::NetworkFailure(), "Download error."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.fake().Queue(kUrl, c.reply);
    // Counted relative to the earlier total because the log runs on across cases: "404" and "no
    // connection" both add to "Download error.".
    const int before = log.Count(c.logged);
    EXPECT_EQ(Download(target), false);
    EXPECT_EQ(log.Count(c.logged), before + 1);
    EXPECT_FALSE(plain->HasKey("P-spec-7.json"));
    EXPECT_FALSE(plain->HasKey(DataDownloader::kLastSpecDataName));
    EXPECT_EQ(target.GetSpecData(), "");
  }
  SpecData local;
  DataDownloader::Instance().LoadLocalSpecData(local);
  EXPECT_EQ(local.GetVersion(), 9999);
  EXPECT_EQ(local.GetSpecData(), "");
}

class DataDownloaderServerTest : public DataDownloaderTest {
 protected:
  // The settings are written in the body because the host name comes from the running server,
  // which exists only once the base fixture is built.
  DataDownloaderServerTest() : DataDownloaderTest({.backend = Backend::DevServer}) {
    engine::Settings::Current().Set(
        "sdk.GameServerInfo",
        nlohmann::json{{"_projectID", "kelvaris-ss"}, {"_ProductCDN", fixture.server().StudioCdnHost()}});
  }
};

TEST_F(DataDownloaderServerTest, TheStudioContentHostServesTheDocument) {
  Zandrel::GameClientInfo::Instance().SpecVersion = 1;
  ASSERT_EQ(Download(target), true);
  // Opened as binary so that no line ending is translated and the comparison holds byte for byte.
  std::ifstream file(KELVARIS_SOURCE_DIR "/content/kelvaris-ss-spec-1.json", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  EXPECT_EQ(target.GetSpecData(), text.str());

  // A version the content folder does not hold is a failed download.
  Zandrel::GameClientInfo::Instance().SpecVersion = 99;
  SpecData missing;
  EXPECT_EQ(Download(missing), false);
  // One counted request shows that the failure was the server's answer and not a download that
  // never started.
  EXPECT_EQ(fixture.server().RequestCount("/studio_cdn/kelvaris-ss/kelvaris-ss-spec-99.json"), 1u);
}

}  // namespace
