// Reading content/ads.json: the shipped file, every field, and faulty files (an error naming the
// file, and the defaults in use).

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ads/ad_settings.h"
#include "platform/ads/ad_system.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

// Checks how AdSettings::load turns a JSON file into settings, on the shipped content file and on
// small ones written to a temporary folder. The load tests pass in an error string, which stays
// empty for a good file and otherwise names the path and what is wrong with it, while the returned
// settings are the defaults. The tests of bad and missing files share one statement of those
// defaults. The last test goes through AdSystem in a runtime instead, where the same error must
// reach the log and the service must still work.
std::filesystem::path write(const testing::TempDir& dir, const std::string& text) {
  auto path = dir / "ads.json";
  std::ofstream(path) << text;
  return path;
}

// An ASSERT here leaves only this helper, not the calling test. The ASSERTs on placement() keep
// the lines after them from following a null pointer.
void expectDefaults(const AdSettings& s) {
  EXPECT_EQ(s.iosGameId, "");
  EXPECT_EQ(s.androidGameId, "");
  ASSERT_EQ(s.placements.size(), 2u);
  ASSERT_TRUE(s.placement("rewardedVideo"));
  EXPECT_TRUE(s.placement("rewardedVideo")->rewarded);
  ASSERT_TRUE(s.placement("video"));
  EXPECT_FALSE(s.placement("video")->rewarded);
}

TEST(AdSettings, ShippedFileHasIdentifiersForBothStoresAndTheGamesPlacements) {
  std::string error;
  AdSettings s = AdSettings::load(std::filesystem::path(ASHBLADE_CONTENT_DIR) / "ads.json", error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(isValidGameId(s.iosGameId));
  EXPECT_TRUE(isValidGameId(s.androidGameId));
  // The format checks alone would pass if one store's identifier were copied into the other's
  // place.
  EXPECT_NE(s.iosGameId, s.androidGameId);
  EXPECT_EQ(s.gameIdFor(RunningPlatform::IPhonePlayer), s.iosGameId);
  EXPECT_EQ(s.gameIdFor(RunningPlatform::Android), s.androidGameId);
  EXPECT_EQ(s.gameIdFor(RunningPlatform::Other), std::nullopt) << "desktop uses the game component's identifier";
  ASSERT_TRUE(s.placement("rewardedVideo"));
  EXPECT_TRUE(s.placement("rewardedVideo")->rewarded);
  ASSERT_TRUE(s.placement("video"));
}

TEST(AdSettings, ReadsEveryFieldAndDefaultsTheRest) {
  testing::TempDir dir;
  std::string error;
  AdSettings s = AdSettings::load(write(dir, R"({
    "format": "ashblade-ads", "about": "notes",
    "gameIds": {"android": "0000042"},
    "placements": {
      "bonus": {"videoSeconds": 12.5, "skippable": false, "readySeconds": 0, "rewarded": true},
      "promo": {"kind": "other"}
    }})"), error);
  ASSERT_EQ(error, "");
  // The identifier is kept as text: read as a number, the leading zeros would be lost and leave
  // 42.
  EXPECT_EQ(s.androidGameId, "0000042");
  // A gameIds map may name one store only; the store left out has no identifier, and that is not
  // an error.
  EXPECT_EQ(s.gameIdFor(RunningPlatform::IPhonePlayer), std::nullopt);
  ASSERT_EQ(s.placements.size(), 2u) << "a placements list replaces the default one";
  const PlacementDef* bonus = s.placement("bonus");
  ASSERT_TRUE(bonus);
  EXPECT_FLOAT_EQ(bonus->videoSeconds, 12.5f);
  EXPECT_FALSE(bonus->skippable);
  // Zero is a valid delay, although a videoSeconds of 0 is refused in the cases further down.
  EXPECT_FLOAT_EQ(bonus->readySeconds, 0);
  EXPECT_TRUE(bonus->rewarded);
  EXPECT_EQ(bonus->kind, PlacementKind::ShowableAd);
  const PlacementDef* promo = s.placement("promo");
  ASSERT_TRUE(promo);
  EXPECT_EQ(promo->kind, PlacementKind::Other);
  // "promo" gives only its kind, so these three values are the defaults for a field left out: 5
  // seconds, skippable, ready after 1 second.
  EXPECT_FLOAT_EQ(promo->videoSeconds, 5);
  EXPECT_TRUE(promo->skippable);
  EXPECT_FLOAT_EQ(promo->readySeconds, 1);
}

TEST(AdSettings, FaultyFileNamesTheFileAndTheFaultAndFallsBackToDefaults) {
  struct Case {
    const char* text;
    // A fragment to look for in the error, not the whole message.
    const char* fault;
  };
  // The identifiers fail in different ways: "123456" is one digit short, "12345x7" has the right
  // length but a letter in it, and 1234567 is a number instead of a text. Misspelled keys must be
  // reported by name, since ignoring them would silently leave a default in use.
  const Case cases[] = {
      {R"({"format": "ashblade-ads", )", "not valid JSON"},
      {R"(["ashblade-ads"])", "must be a JSON object"},
      {R"({"gameIds": {}})", "\"format\" must be \"ashblade-ads\""},
      {R"({"format": "ashblade-project"})", "\"format\" must be"},
      {R"({"format": "ashblade-ads", "gameIds": {"ios": "123456"}})", "gameIds.ios must be a text of seven"},
      {R"({"format": "ashblade-ads", "gameIds": {"android": 1234567}})", "gameIds.android must be"},
      {R"({"format": "ashblade-ads", "gameIds": {"ios": "12345x7"}})", "gameIds.ios"},
      {R"({"format": "ashblade-ads", "gameIds": {"andriod": "1234567"}})", "unknown key \"andriod\""},
      {R"({"format": "ashblade-ads", "gameIds": "1234567"})", "gameIds must map"},
      {R"({"format": "ashblade-ads", "placement": {}})", "unknown key \"placement\""},
      {R"({"format": "ashblade-ads", "placements": []})", "placements must map"},
      {R"({"format": "ashblade-ads", "placements": {"video": 5}})", "placement \"video\": must be an object"},
      {R"({"format": "ashblade-ads", "placements": {"video": {"skipable": true}}})", "unknown key \"skipable\""},
      {R"({"format": "ashblade-ads", "placements": {"video": {"videoSeconds": "5"}}})", "videoSeconds must be a number"},
      {R"({"format": "ashblade-ads", "placements": {"video": {"videoSeconds": 0}}})", "videoSeconds must be above 0"},
      {R"({"format": "ashblade-ads", "placements": {"video": {"readySeconds": -1}}})", "readySeconds must be from 0"},
      {R"({"format": "ashblade-ads", "placements": {"video": {"skippable": 1}}})", "skippable must be true or false"},
      {R"({"format": "ashblade-ads", "placements": {"video": {"kind": "banner"}}})", "kind must be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testing::TempDir dir;
    auto path = write(dir, c.text);
    // Declared inside the loop, so a message left by an earlier case cannot satisfy the searches
    // below.
    std::string error;
    AdSettings s = AdSettings::load(path, error);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    // One bad value discards the whole file: a "video" with videoSeconds 0 must give both default
    // placements, not a list holding just "video".
    expectDefaults(s);
  }
}

TEST(AdSettings, MissingFileNamesTheFile) {
  testing::TempDir dir;
  std::string error;
  // Nothing was written to this folder, so the path names a file that does not exist.
  AdSettings s = AdSettings::load(dir / "ads.json", error);
  EXPECT_NE(error.find((dir / "ads.json").string() + ": cannot read"), std::string::npos) << error;
  expectDefaults(s);
}

TEST(AdSettings, FaultyContentFileIsLoggedOnceAndVideosStillWork) {
  testing::ExpectErrorLog expected("ads.json: not valid JSON");
  testing::TempDir dir;
  write(dir, "{ not json");
  auto rt = testing::makeRuntime({.contentDir = dir.path(), .installGame = false});
  AdService& ads = rt->system<AdSystem>()->service();
  EXPECT_EQ(rt->log().count(LogLevel::Error, (dir / "ads.json").string() + ": not valid JSON"), 1u);
  ads.initialize("1234567", false);
  // Placements become ready only as time passes after initialize, so frames must run before the
  // next check can hold.
  rt->runFrames(70);
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
  // Asking for the settings again must not report the file a second time, so the count below is
  // still 1.
  rt->system<AdSystem>()->settings();
  EXPECT_EQ(rt->log().count(LogLevel::Error, "ads.json"), 1u);
}

}  // namespace
}  // namespace ashblade
