/*
 * Pins the formats that saved games and shipped settings depend on: the key each legacy tag is
 * stored under, the value a tag reads as when it is missing or unreadable, the order of the fields
 * in the saved JSON record, and what the settings resource supplies. The tests that reach the save
 * store or the resource create an Engine first; the key and record tests work on plain values and
 * run without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/Engine.h"
#include "state/BuildSettings.h"
#include "state/PersistentData.h"
#include "state/UserDataModel.h"

namespace orchard {
namespace {

TEST(PersistentDataTest, EachLegacyTagHasItsKey) {
    struct Case {
        Tag tag;
        int level;
        const char* key;
    };
    // The level enters the key only for stars and scores: star with level 12 gives level_12_star.
    // The spelling of each key is part of the save format, so changing one, even
    // is_bought_beginer_bundle, would leave existing saves unread. Casting 14 or -1 to a tag must
    // give an empty key, not the key of another tag.
    const Case cases[] = {
        {Tag::SessionID, 0, "data.txt?tag=session_id"},
        {Tag::OpenLevel, 0, "data.txt?tag=open_level"},
        {Tag::Coin, 0, "data.txt?tag=coin"},
        {Tag::Star, 12, "data.txt?tag=level_12_star"},
        {Tag::Score, 7, "data.txt?tag=level_7_score"},
        {Tag::HorizontalBooster, 0, "data.txt?tag=horizontal_booster"},
        {Tag::ShowAd, 0, "data.txt?tag=show_ad"},
        {Tag::BeginBoosterStripped, 0, "data.txt?tag=begin_booster_stripped"},
        {Tag::PiggyBankCoin, 0, "data.txt?tag=piggy_bank_coin"},
        {Tag::IsBoughtBeginerBundle, 0, "data.txt?tag=is_bought_beginer_bundle"},
        {static_cast<Tag>(14), 0, ""},
        {static_cast<Tag>(-1), 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PersistentData::Identifier(c.tag, c.level), c.key) << static_cast<int>(c.tag);
    }
}

TEST(PersistentDataTest, MissingOrUnreadableTagsReadAsTheirDefaults) {
    Engine engine;
    // A coin text that is not a number must read as the default of 100, just as if it were
    // missing. The star saved for level 2 reads back as 2, while the score of that same level was
    // never saved and reads as 0.
    SaveStore::Current().Save("data.txt?tag=coin", "lots");
    SaveStore::Current().Save("data.txt?tag=level_2_star", "2");
    EXPECT_EQ(PersistentData::LoadCoin(), 100);
    EXPECT_EQ(PersistentData::LoadOpenLevel(), 0);
    EXPECT_EQ(PersistentData::LoadShowAd(), 1);
    EXPECT_EQ(PersistentData::LoadVerticalBooster(), 3);
    EXPECT_EQ(PersistentData::LoadSessionId(), "");
    EXPECT_EQ(PersistentData::LoadLevelStar(2), 2);
    EXPECT_EQ(PersistentData::LoadLevelScore(2), 0);
}

TEST(UserDataModelTest, TheSavedKeysFollowTheRecordsOrder) {
    UserDataModel record;
    // One level entry is needed, or the keys mName, mStar and mScore would not appear in the JSON
    // at all.
    record.ListLevelStats.emplace_back(2, 900, 1);
    const std::string json = record.ToJson();
    const char* keys[] = {"SessionId",
                          "Life",
                          "OpenLevel",
                          "Coin",
                          "LifeExitDateTime",
                          "LifeUnlimitedStartTime",
                          "LifeUnlimitedEndTime",
                          "LifeTimer",
                          "ShowAds",
                          "SingleBooster",
                          "HorizonBooster",
                          "VerticalBooster",
                          "BeginBoosterBomb",
                          "BeginBoosterStripped",
                          "BeginBoosterWrapped",
                          "PiggyBankCoin",
                          "ListLevelStats",
                          "mName",
                          "mStar",
                          "mScore"};
    // Each search starts where the last key was found, so a key that sits earlier in the text
    // counts as missing. This is how the loop proves the order and not just the presence of the
    // keys.
    std::size_t at = 0;
    for (const char* key : keys) {
        const std::size_t found = json.find(std::string("\"") + key + "\":", at);
        ASSERT_NE(found, std::string::npos) << key << " in order";
        at = found;
    }
    EXPECT_NE(json.find("\"mName\":\"Level 1\""), std::string::npos);
    EXPECT_EQ(UserDataModel::FromJson(json), record);
}

TEST(BuildSettingsTest, ThePasswordAndTheClockHostComeFromTheResource) {
    Engine engine;
    const BuildSettings& shipped = BuildSettings::Current();
    EXPECT_EQ(shipped.SaveFilePassword.size(), 8u);
    EXPECT_TRUE(std::all_of(shipped.SaveFilePassword.begin(), shipped.SaveFilePassword.end(),
                            [](char c) { return c >= 'a' && c <= 'z'; }));
    EXPECT_EQ(shipped.WorldClockHost, "") << "no request by default";
    EXPECT_EQ(shipped.AnalyticsCollectorURL, "") << "the analytics stay on the device";
    EXPECT_TRUE(BuildSettings{}.SaveFilePassword.empty()) << "no password in the code";
    // An object with a single field is accepted and the other fields keep their defaults, here a
    // timeout of 10 seconds. A JSON array is refused as a whole.
    const auto partial = BuildSettings::FromJson(R"({"WorldClockHost": "clock.example"})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->WorldClockHost, "clock.example");
    EXPECT_EQ(partial->WorldClockTimeoutSeconds, 10);
    const auto collector =
        BuildSettings::FromJson(R"({"AnalyticsCollectorURL": "https://collect.example/events"})");
    ASSERT_TRUE(collector);
    EXPECT_EQ(collector->AnalyticsCollectorURL, "https://collect.example/events");
    EXPECT_FALSE(BuildSettings::FromJson("[]"));
}

}  // namespace
}  // namespace orchard
