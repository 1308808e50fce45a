// The SDK's settings records: filled from "sdk.<class>", picked once per run, empty when absent.
#include "sdk/GameServerInfo.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/BuildConfig.h"
#include "sdk/GameClientInfo.h"
#include "testing/GameTest.h"

namespace {

using Zandrel::GameClientInfo;
using Zandrel::GameServerInfo;

// Fills the settings before the test body runs, so the first Instance() call in a test already
// finds the records it should load. The derived fixtures differ only in the options they pass.
class SettingsRecordsTest : public kelvaris::testing::GameTest {
 protected:
  // A null sdk leaves the records out altogether, and legacyUrl adds the setting that competes
  // with the record's server. It is static because it runs before the fixture is constructed. The
  // lambda keeps only the pointer, so sdk must outlive the setup, as a string literal does.
  static Options WithRecords(const char* sdk, bool legacyUrl) {
    return {.settings = [sdk, legacyUrl](engine::Settings& s) {
      if (sdk) s.Set("sdk", nlohmann::json::parse(sdk));
      if (legacyUrl) s.Set("net.legacy_server_url", "http://127.0.0.1:9/legacy/");
      s.Set("app.identifier", "com.example.kelvaris");
      s.Set("app.version_code", 12);
    }};
  }
  // The record's version code, 40, differs from the app's 12, so a test can tell which of the two
  // was used.
  explicit SettingsRecordsTest(Options o = WithRecords(R"({
      "GameServerInfo":{"_projectID":"p17","_ProductServer":"https://own.example/","_ProductCDN":"https://cdn.example"},
      "GameClientInfo":{"_iosAppId":"id55","_attributionDevKey":"dk-91aa0e","_versionCode":40}})", false))
      : GameTest(std::move(o)) {}
};

TEST_F(SettingsRecordsTest, TheRecordsAreFilledByTheirFieldNamesAndPickTheProductAddresses) {
  GameServerInfo& info = GameServerInfo::Instance();
  EXPECT_EQ(&info, &GameServerInfo::Instance());  // loaded once
  EXPECT_EQ(info.GetProjectID(), "p17");
  EXPECT_EQ(info.GetServerAddress(), "https://own.example/");
  // The project id is put between two slashes after the content host.
  EXPECT_EQ(info.GetCDNAddress(), "https://cdn.example/p17/");
  EXPECT_EQ(Zandrel::BuildConfig::Instance().GameMode(), Zandrel::GameMode::Product);

  GameClientInfo& client = GameClientInfo::Instance();
  EXPECT_EQ(client.IosAppId(), "id55");
  EXPECT_EQ(client.VersionCode(), 40);
  EXPECT_EQ(client.PackageName(), "com.example.kelvaris");
  EXPECT_EQ(client.Platform(), "android");
  EXPECT_EQ(client.SpecVersion, 1);
  EXPECT_EQ(client.VersionState, 1);
  EXPECT_EQ(client.MaxVersion, 0);
  EXPECT_TRUE(client.IsFirstLaunch);
  // The first launch is also recorded under this key, not just in the client's flag.
  EXPECT_EQ(plain->GetInt("ClientInfo_FirstLogin"), 1);

  ASSERT_EQ(client.AttributionDevKey(), "dk-91aa0e");
  // Logs the key on purpose: the entry must be kept without its value. The assertion before it
  // makes sure that the search below looks for the key the client really holds.
  Debug::Log("key " + client.AttributionDevKey());
  for (const auto& e : log.entries()) EXPECT_EQ(e.text.find("dk-91aa0e"), std::string::npos) << e.text;
}

class LegacyUrlRecordsTest : public SettingsRecordsTest {
 protected:
  // The record names a server of its own, "x", so the test shows that the setting overrides it and
  // does not merely fill a gap.
  LegacyUrlRecordsTest() : SettingsRecordsTest(WithRecords(R"({"GameServerInfo":{"_ProductServer":"x"}})", true)) {}
};

TEST_F(LegacyUrlRecordsTest, TheLegacyServerSettingIsTheProductServer) {
  EXPECT_EQ(GameServerInfo::Instance().GetServerAddress(), "http://127.0.0.1:9/legacy/");
}

class MissingRecordsTest : public SettingsRecordsTest {
 protected:
  MissingRecordsTest() : SettingsRecordsTest(WithRecords(nullptr, false)) {}
};

TEST_F(MissingRecordsTest, AMissingRecordIsLoggedOnceAndReadsEmpty) {
  GameServerInfo& info = GameServerInfo::Instance();
  // A second access, so that the count of 1 below proves the missing record is not reported again.
  GameServerInfo::Instance();
  EXPECT_EQ(log.Count("sdk.GameServerInfo is missing"), 1);
  EXPECT_EQ(info.GetProjectID(), "");
  // With neither the setting nor the record present, the address built into GameServerInfo.cpp is
  // the last resort.
  EXPECT_EQ(info.GetServerAddress(), "https://legacy.kelvaris.example.com/kelvaris/");
  // Only the two separators that Init adds are left.
  EXPECT_EQ(info.GetCDNAddress(), "//");

  GameClientInfo& client = GameClientInfo::Instance();
  EXPECT_TRUE(log.Contains("sdk.GameClientInfo is missing"));
  EXPECT_EQ(client.VersionCode(), 12);  // the app's own version code
  EXPECT_EQ(client.AttributionDevKey(), "");
}

}  // namespace

namespace {

// The setting is present here, so neither the record nor the built-in address takes its place.
class EmptyServerRecordsTest : public kelvaris::testing::GameTest {
 protected:
  EmptyServerRecordsTest() : GameTest({.settings = [](engine::Settings& s) { s.Set("net.legacy_server_url", ""); }}) {}
};

TEST_F(EmptyServerRecordsTest, AnEmptyServerAddressIsLoggedOnEveryReadAndAnsweredAllTheSame) {
  GameServerInfo& info = GameServerInfo::Instance();
  EXPECT_EQ(info.GetServerAddress(), "");
  EXPECT_EQ(info.GetServerAddress(), "");
  // Two reads give two entries: the getter warns on each call and does not remember having done
  // so.
  EXPECT_EQ(log.Count("The target game server address is empty."), 2);
}

}  // namespace
