/*
 * Checks how the player's record is created, loaded, migrated, repaired, saved and matched with
 * cloud documents, and the rules for levels, lives, boosters and remote settings built on it. In
 * these tests game() gives the record in memory and saved() the copy in the store, so a value set
 * in memory but absent from saved() shows that no save took place. The record is loaded at the
 * first game() call of a run. Tests that prepare the store therefore call restart(false), write or
 * damage the entry, start a LogCapture if they need one, and only then touch game(). restart() on
 * its own checks what a later start reads back.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/DeviceClock.h"
#include "platform/engine/DeviceIdentifier.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "specials/BoosterManager.h"
#include "state/GameConfig.h"
#include "state/LifeManager.h"
#include "state/PersistentData.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"
#include "tests/state/StateFixture.h"

namespace orchard {
namespace {

using GameManagerTest = StateFixture;

TEST_F(GameManagerTest, AFreshInstallStartsWithANewPlayersRecordAlreadySaved) {
    // The store is examined before this test calls game(), so the record must already have been
    // written while the run was starting.
    ASSERT_TRUE(store().Exists("UserData")) << "saved before anything else reads it";
    const UserDataModel record = saved();
    EXPECT_EQ(record.Coin, 100);
    EXPECT_EQ(record.Life, 5);
    EXPECT_EQ(record.OpenLevel, 0);
    for (int count :
         {record.SingleBooster, record.HorizonBooster, record.VerticalBooster,
          record.BeginBoosterBomb, record.BeginBoosterStripped, record.BeginBoosterWrapped}) {
        EXPECT_EQ(count, 3);
    }
    EXPECT_TRUE(record.ListLevelStats.empty());
    // A new player's stamp is the earliest date, whereas a migrated record holds an empty one.
    EXPECT_EQ(record.LifeExitDateTime, "0001-01-01T00:00:00");
    EXPECT_EQ(record.ShowAds, 1);
    EXPECT_EQ(game().UserData(), record);
}

TEST_F(GameManagerTest, ALegacySaveIsMovedOnceIntoTheNewRecord) {
    // The old tags have to be in the store before game() is first called, because that call loads
    // the record and migrates it.
    restart(false);
    const std::pair<const char*, const char*> tags[] = {
        {"data.txt?tag=session_id", "device_638000"},
        {"data.txt?tag=open_level", "3"},
        {"data.txt?tag=coin", "420"},
        {"data.txt?tag=single_booster", "7"},
        {"data.txt?tag=show_ad", "0"},
        {"data.txt?tag=level_1_star", "3"},
        {"data.txt?tag=level_1_score", "5100"},
        {"data.txt?tag=level_2_star", "1"},
        {"data.txt?tag=level_3_score", "870"},
        {"data.txt?tag=level_4_star", "2"},  // beyond the open level: not read
        {"data.txt?tag=is_bought_beginer_bundle", "1"},
    };
    // Migration happens only when there is no new record. If this entry stayed, the tags below
    // would be left alone.
    store().Delete("UserData");
    for (const auto& [key, value] : tags) {
        ASSERT_TRUE(store().Save(key, value));
    }
    const UserDataModel& record = game().UserData();
    EXPECT_EQ(record.SessionId, "device_638000");
    EXPECT_EQ(record.OpenLevel, 3);
    EXPECT_EQ(record.Coin, 420);
    EXPECT_EQ(record.SingleBooster, 7);
    EXPECT_EQ(record.HorizonBooster, 3) << "a missing tag reads as its default";
    EXPECT_EQ(record.ShowAds, 0);
    EXPECT_EQ(record.BeginBoosterBomb, 3);
    EXPECT_EQ(record.BeginBoosterWrapped, 3);
    EXPECT_EQ(record.PiggyBankCoin, 0);
    // The old file has no tag for lives, so they start at 0 and not at a new player's 5. The
    // header raises them later, as AMigratedRecordFillsTheLivesWhenTheHeaderFirstShows checks.
    EXPECT_EQ(record.Life, 0);
    EXPECT_EQ(record.LifeTimer, 0);
    EXPECT_EQ(record.LifeExitDateTime, "");
    // Each entry is star, score, level. An open level of 3 gives exactly three entries: level 1
    // has both tags, level 2 has no score tag and gets 0, level 3 has no star tag and gets 0, and
    // level 4 is dropped.
    const std::vector<LevelStats> expected = {{3, 5100, 1}, {1, 0, 2}, {0, 870, 3}};
    EXPECT_EQ(record.ListLevelStats, expected);
    EXPECT_EQ(record.ListLevelStats[2].Name(), "Level 3");
    EXPECT_FALSE(store().Exists("data.txt")) << "the old file is gone";
    EXPECT_EQ(saved(), record);

    // The next start reads the new record; the migration does not run again.
    game().setCoin(421);
    // 421 differs from the 420 in the old tags, so the coin count after the restart tells a read
    // of the new record from a second migration.
    game().SaveUserDataLocal();
    restart();
    EXPECT_EQ(game().Coin(), 421);
    EXPECT_EQ(game().OpenLevel(), 3);
}

// An old file beside the sealed record (an old version run again, or an
// edit) is not migrated over it, and neither copy of the record is lost.
TEST_F(GameManagerTest, ALegacyRowBesideTheSealedRecordChangesNothing) {
    // Two saves are needed to fill both copies: 322 becomes the current one and 321 the one before
    // it. The open level is 4 in both, so only the coins tell which copy was read.
    game().setCoin(321);
    game().setOpenLevel(4);
    ASSERT_TRUE(game().SaveUserDataLocal());
    game().setCoin(322);
    ASSERT_TRUE(game().SaveUserDataLocal());
    restart(false);
    ASSERT_TRUE(store().Save("data.txt?tag=coin", "999999"));
    LogCapture log;
    EXPECT_EQ(game().Coin(), 322);
    EXPECT_EQ(game().OpenLevel(), 4);
    EXPECT_TRUE(log.contains(Log::Level::Warning, "\"data.txt\""));
    EXPECT_EQ(store().LoadInt("data.txt?tag=coin"), 999999) << "the old file is kept as it is";
    EXPECT_EQ(game().TakeSaveNotice(), GameManager::SaveNotice::None);
    // The copy before the current one is still the player's: a damaged
    // current copy falls back to it.
    restart(false);
    // The current copy is marked bad before game() is called in this run, so the load has to take
    // the earlier copy with 321 coins.
    store().Reject("UserData", "test");
    EXPECT_EQ(game().Coin(), 321);
    EXPECT_EQ(game().OpenLevel(), 4);
}

TEST_F(GameManagerTest, AMigratedRecordFillsTheLivesWhenTheHeaderFirstShows) {
    restart(false);
    store().Delete("UserData");
    ASSERT_TRUE(store().Save("data.txt?tag=open_level", "1"));
    ASSERT_EQ(game().LifeCount(), 0);
    GameObject::Create("Header")->AddComponent<LifeManager>();
    // One frame is enough for the LifeManager to raise the lives from 0 to 5 and to save them.
    m_backend->stepFixed(1.0 / 60);
    EXPECT_EQ(game().LifeCount(), 5);
    EXPECT_EQ(saved().Life, 5);
}

// A record that cannot be used is kept aside; the last good copy, or else a
// new player's record, takes its place, and the log says which key and why.
TEST_F(GameManagerTest, AnUnreadableRecordFallsBackToTheLastGoodCopy) {
    // damage overwrites the entry with something unusable, earlierCopy says whether a good record
    // is saved first, and logged is the part of the error that must name the reason.
    struct Case {
        const char* name;
        bool earlierCopy;
        std::function<void(SaveStore&)> damage;
        const char* logged;
    };
    // Each case fails for one reason only. The text under the other password is valid JSON, the
    // second text is cut off before its closing brace, and the third is valid JSON but an array.
    const Case cases[] = {
        {"another password", true,
         [](SaveStore& s) {
             s.Save("UserData", "{}", SaveSettings{true, "qwertyui"});
         },
         "another password"},
        {"not JSON", true,
         [](SaveStore& s) { s.Save("UserData", "{\"Coin\": 12", GameManager::Es2SaveSetting()); },
         "not valid JSON"},
        {"not an object", false,
         [](SaveStore& s) { s.Save("UserData", "[1, 2]", GameManager::Es2SaveSetting()); },
         "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart(false);
        store().Delete("UserData");
        // The good record must be saved before the damage. The save inside damage then moves it
        // into the place of the earlier copy, where the load can find it.
        if (c.earlierCopy) {
            UserDataModel good;
            good.Coin = 777;
            good.OpenLevel = 9;
            ASSERT_TRUE(store().Save("UserData", good.ToJson(), GameManager::Es2SaveSetting()));
        }
        c.damage(store());
        LogCapture log;
        const UserDataModel& record = game().UserData();
        // 777 coins and level 9 can only come from the earlier copy, while 100 and 0 are a new
        // player's values.
        EXPECT_EQ(record.Coin, c.earlierCopy ? 777 : 100);
        EXPECT_EQ(record.OpenLevel, c.earlierCopy ? 9 : 0);
        EXPECT_TRUE(log.contains(Log::Level::Error, "\"UserData\""));
        EXPECT_TRUE(log.contains(Log::Level::Error, c.logged));
        EXPECT_FALSE(store().DamagedEntries().empty()) << "the bad copy is kept";
        EXPECT_EQ(saved(), record) << "what is played from is what is saved";
    }
}

// The player hears about their save only when something was lost or had
// to be restored, and only once.
TEST_F(GameManagerTest, APlayerIsToldOnceWhenTheirProgressWasRestoredOrReset) {
    using Notice = GameManager::SaveNotice;
    // told is the notice expected at the first start after the damage, and coins is the count that
    // start must play from.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& database)> damage;
        Notice told;
        int coins;
    };
    // Changes the database through a connection of its own, behind the store's back. The lambda
    // returns nothing because the ASSERT macros need a void function, and a failed one leaves the
    // lambda, not the test.
    const auto sql = [](const std::filesystem::path& database, const char* statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    // Before the damage the value column holds the record with 321 coins and the previous column
    // the one with 320. Breaking value alone gives 320, and clearing previous as well leaves only
    // the default. An unknown format with a readable record keeps 321 but still counts as
    // restored.
    const Case cases[] = {
        {"nothing wrong", [](const std::filesystem::path&) {}, Notice::None, 321},
        {"the record's seal broken, no copy before it",
         [&](const std::filesystem::path& database) {
             sql(database,
                 "UPDATE entries SET value = zeroblob(80), previous = NULL WHERE "
                 "file='UserData'");
         },
         Notice::Reset, GameConfig::DefaultCoin},
        {"the record's seal broken, the copy before it good",
         [&](const std::filesystem::path& database) {
             sql(database, "UPDATE entries SET value = zeroblob(80) WHERE file='UserData'");
         },
         Notice::Restored, 320},
        {"the file of another format, the record readable",
         [&](const std::filesystem::path& database) {
             sql(database, "UPDATE meta SET value = 'orchard-save 9' WHERE name='format'");
         },
         Notice::Restored, 321},
        {"the file not a database at all",
         [](const std::filesystem::path& database) {
             std::ofstream(database, std::ios::binary | std::ios::trunc) << std::string(5000, 'x');
         },
         Notice::Reset, GameConfig::DefaultCoin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart(false);
        // Every case starts from an empty directory, as the case before it leaves a damaged
        // database and possibly copies that were set aside.
        for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
            std::filesystem::remove_all(entry.path());
        }
        restart();
        // Saves 320 and then 321, so that the earlier and the current copy can be told apart by
        // their coins.
        game().setCoin(320);
        ASSERT_TRUE(game().SaveUserDataLocal());
        game().setCoin(321);
        ASSERT_TRUE(game().SaveUserDataLocal());
        // The run ends before the file is altered and a new one begins after it, so the damage is
        // met at a start and not in the middle of play.
        stopRun();
        c.damage(m_dir / SaveStore::kFileName);
        startRun();
        EXPECT_EQ(game().Coin(), c.coins);
        EXPECT_EQ(game().TakeSaveNotice(), c.told);
        EXPECT_EQ(game().TakeSaveNotice(), Notice::None);
        // A second start with no new damage must find the repaired record already saved, otherwise
        // the coins would differ or the notice would come again.
        restart();
        EXPECT_EQ(game().Coin(), c.coins) << "what was played from is what is saved";
        EXPECT_EQ(game().TakeSaveNotice(), Notice::None) << "told once, not at every start";
    }
}

// A locked database says nothing about the state of the record in it. The run may play from
// defaults, but it must neither write them over the saved progress nor move the file aside.
TEST_F(GameManagerTest, ASaveThatIsBusyAtStartIsNeitherReplacedNorSetAside) {
    game().setCoin(321);
    ASSERT_TRUE(game().SaveUserDataLocal());
    restart(false);
    // Another program holds the database for itself.
    sqlite3* other = nullptr;
    // The lock is taken after restart(false) and before the first game() call, so the load itself
    // runs into it.
    ASSERT_EQ(sqlite3_open((m_dir / SaveStore::kFileName).c_str(), &other), SQLITE_OK);
    // The UPDATE writes each value back unchanged. It makes the transaction a real write without
    // altering the contents, and the exclusive mode keeps the lock until the connection is closed.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE meta SET value = value WHERE name = 'format';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        EXPECT_EQ(game().Coin(), 100) << "played from a new player's record";
        EXPECT_TRUE(log.contains(Log::Level::Error, "saving nothing this run"));
        game().setCoin(5);
        // The refused save keeps the 5 coins in memory only, which is why the restart below still
        // finds 321.
        EXPECT_FALSE(game().SaveUserDataLocal());
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode COMMIT alone does not give up the lock. The connection has to be
    // closed before the restart can read the file.
    sqlite3_close(other);
    restart();
    EXPECT_EQ(game().Coin(), 321) << "the saved progress is untouched";
    // A copy set aside would show as a file with "damaged" in its name.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }
}

TEST_F(GameManagerTest, AnOldRecordLackingMembersIsCompletedFromTheDefaults) {
    restart(false);
    // The text leaves out LifeTimer, the boosters and the piggy bank. They must be filled with a
    // new player's values, such as 3 bombs, while the members that are present stay as written.
    ASSERT_TRUE(store().Save("UserData",
                             R"({"SessionId": "x_1", "Life": 2, "OpenLevel": 14, "Coin": 60,
                                 "ListLevelStats": [{"mStar": 2, "mScore": 40}]})",
                             GameManager::Es2SaveSetting()));
    LogCapture log;
    const UserDataModel& record = game().UserData();
    EXPECT_EQ(record.Life, 2);
    EXPECT_EQ(record.OpenLevel, 14);
    EXPECT_EQ(record.Coin, 60);
    EXPECT_EQ(record.LifeTimer, 0);
    EXPECT_EQ(record.BeginBoosterBomb, 3);
    EXPECT_EQ(record.PiggyBankCoin, 0);
    ASSERT_EQ(record.ListLevelStats.size(), 1u);
    // The stored entry has a star and a score but no level number, so its name must come from its
    // place in the list.
    EXPECT_EQ(record.ListLevelStats[0].Name(), "Level 1");
    EXPECT_TRUE(log.contains(Log::Level::Warning, "BeginBoosterBomb"));
    EXPECT_TRUE(store().DamagedEntries().empty()) << "an old record is not a damaged one";
    EXPECT_EQ(game().TakeSaveNotice(), GameManager::SaveNotice::None);
}

// Our saves never write a member of the wrong kind: such a copy is damaged.
// The copy before it wins; without one, what can be read of it is kept.
TEST_F(GameManagerTest, ARecordWithMembersOfTheWrongKindGivesWayToTheCopyBeforeIt) {
    // Two members have the wrong kind, one at the top level and one inside a list entry. The log
    // must give the path of each, while the coins and the open level remain readable.
    const char* bad = R"({"SessionId": "x_2", "Life": 2, "OpenLevel": 14, "Coin": 60,
        "LifeTimer": "soon", "ListLevelStats": [{"mStar": 2, "mScore": "many"}]})";
    for (const bool earlierCopy : {true, false}) {
        SCOPED_TRACE(earlierCopy ? "with an earlier copy" : "alone");
        restart(false);
        store().Delete("UserData");
        if (earlierCopy) {
            UserDataModel good;
            good.Coin = 777;
            good.OpenLevel = 9;
            ASSERT_TRUE(store().Save("UserData", good.ToJson(), GameManager::Es2SaveSetting()));
        }
        ASSERT_TRUE(store().Save("UserData", bad, GameManager::Es2SaveSetting()));
        // Only the growth in damaged entries is checked, because the second round may start with
        // the entry left by the first.
        const std::size_t damagedBefore = store().DamagedEntries().size();
        LogCapture log;
        const UserDataModel record = game().UserData();
        // With an earlier copy the whole good record wins, giving 777 and 9. Alone, the readable
        // 60 and 14 are kept and LifeTimer falls back to 0. The notice is Restored in both cases.
        EXPECT_EQ(record.Coin, earlierCopy ? 777 : 60);
        EXPECT_EQ(record.OpenLevel, earlierCopy ? 9 : 14);
        EXPECT_EQ(record.LifeTimer, 0);
        EXPECT_TRUE(log.contains(Log::Level::Error, "LifeTimer"));
        EXPECT_TRUE(log.contains(Log::Level::Error, "ListLevelStats[0].mScore"));
        EXPECT_EQ(store().DamagedEntries().size(), damagedBefore + 1) << "the bad copy is kept";
        EXPECT_EQ(saved(), record) << "the restored record is saved at once";
        EXPECT_EQ(game().TakeSaveNotice(), GameManager::SaveNotice::Restored);
        EXPECT_EQ(game().TakeSaveNotice(), GameManager::SaveNotice::None) << "told once";
        // The next save pushes out the bad copy, not the good one.
        game().setCoin(5);
        ASSERT_TRUE(game().SaveUserDataLocal());
        restart();
        EXPECT_EQ(game().Coin(), 5);
        EXPECT_EQ(game().TakeSaveNotice(), GameManager::SaveNotice::None);
    }
}

TEST_F(GameManagerTest, AWinRaisesTheLevelAndKeepsTheBestStarsAndScore) {
    std::vector<nlohmann::json> uploads;
    game().SaveToDatabase = [&](const nlohmann::json& document) { uploads.push_back(document); };
    // The player must be logged in, since a logged-out upload carries an empty document and would
    // have no session_id to compare.
    game().setFacebookId("1001");
    game().setLevelStats({{3, 500, 1}, {1, 300, 2}});
    game().setOpenLevel(2);

    // SetLevel takes level, star, score, while a LevelStats lists star, score, level. Winning
    // level 5 with only two entries adds empty ones for levels 3 and 4, so that level n stays at
    // index n - 1.
    game().SetLevel(5, 2, 900);
    const std::vector<LevelStats> afterSkip = {
        {3, 500, 1}, {1, 300, 2}, {0, 0, 3}, {0, 0, 4}, {2, 900, 5}};
    EXPECT_EQ(game().LevelStats(), afterSkip);
    EXPECT_EQ(game().OpenLevel(), 5);
    EXPECT_TRUE(game().IsUnlockNewLevel);
    EXPECT_EQ(saved().ListLevelStats, afterSkip);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["session_id"], game().SessionID());

    struct Replay {
        int level, star, score;
        int expectedStar, expectedScore;
        bool saves;
    };
    // Stars and score are compared separately, and each keeps its own best. A result that improves
    // neither must not save, upload or change the session id.
    const Replay replays[] = {
        {1, 2, 800, 3, 800, true},   // better score, fewer stars: the stars stay
        {2, 3, 100, 3, 300, true},   // more stars, lower score: the score stays
        {1, 3, 700, 3, 800, false},  // nothing better
        {5, 2, 900, 2, 900, false},
    };
    for (const Replay& r : replays) {
        SCOPED_TRACE(r.level);
        game().IsUnlockNewLevel = false;
        // The session id is built from the clock. Without this second a save could produce the
        // same id as before, and the check for a changed id would prove nothing.
        DeviceClock::Advance(1);
        const std::string session = game().SessionID();
        const std::size_t before = uploads.size();
        game().SetLevel(r.level, r.star, r.score);
        EXPECT_EQ(game().GetLevelStar(r.level), r.expectedStar);
        EXPECT_EQ(game().GetLevelScore(r.level), r.expectedScore);
        EXPECT_EQ(uploads.size(), before + (r.saves ? 1 : 0));
        EXPECT_EQ(game().SessionID() != session, r.saves);
        EXPECT_FALSE(game().IsUnlockNewLevel);
        EXPECT_EQ(saved().ListLevelStats, game().LevelStats());
    }
    // Levels outside the five entries, below as well as above, read as 0.
    EXPECT_EQ(game().GetLevelStar(0), 0);
    EXPECT_EQ(game().GetLevelScore(6), 0);
}

TEST_F(GameManagerTest, ThePiggyBankIsCappedAndSavedOnlyOnAChange) {
    game().setCoin(555);  // memory only: shows whether a save happened
    game().setPiggyBankCoin(0);
    EXPECT_EQ(saved().Coin, 100) << "the same value saves nothing";
    // 170 is over the limit and is held at 150. Because the value changes, the whole record is
    // saved, which also carries the 555 coins into the store.
    game().setPiggyBankCoin(170);
    EXPECT_EQ(game().PiggyBankCoin(), 150);
    EXPECT_EQ(saved().PiggyBankCoin, 150);
    EXPECT_EQ(saved().Coin, 555);
    EXPECT_TRUE(game().CanBuyPiggyBank());
    // 74 and 75 lie on either side of the smallest amount that can be bought.
    game().setPiggyBankCoin(74);
    EXPECT_FALSE(game().CanBuyPiggyBank());
    game().setPiggyBankCoin(75);
    EXPECT_TRUE(game().CanBuyPiggyBank());
}

TEST_F(GameManagerTest, TheLevelToPlayAndTheUnlocksFollowTheOpenLevel) {
    using B = BoosterManager::BoosterType;
    using BB = BeginBoosterType;
    struct Case {
        int openLevel;
        int currentLevel;
    };
    // Before any map has counted its level buttons.
    GameConfig::MaxLevel = 260;
    // The level to play is the one after the open level, limited to MaxLevel. With 260 levels, 259
    // leads to 260, and 260 stays at 260 instead of going to 261.
    for (const Case c : {Case{260, 260}, Case{259, 260}, Case{0, 1}, Case{17, 18}}) {
        game().setOpenLevel(c.openLevel);
        EXPECT_EQ(game().CurrentPlayingLevel(), c.currentLevel) << c.openLevel;
    }
    struct Unlock {
        int openLevel, level;
        B booster;
        BB beginBooster;
    };
    // A booster is reported only while its level is the next one to open. Level 18 gives
    // HORIZONTAL when 17 is open, but nothing once 18 itself is open.
    const Unlock unlocks[] = {
        {17, 18, B::HORIZONTAL, BB::NONE}, {18, 18, B::NONE, BB::NONE},
        {5, 6, B::HAMMER, BB::NONE},       {32, 33, B::VERTICAL, BB::NONE},
        {7, 8, B::NONE, BB::BOMB},         {11, 12, B::NONE, BB::STRIPED},
        {19, 20, B::NONE, BB::WRAPPED},    {20, 20, B::NONE, BB::NONE},
        {0, 7, B::NONE, BB::NONE},
    };
    for (const Unlock& u : unlocks) {
        game().setOpenLevel(u.openLevel);
        EXPECT_EQ(game().CheckUnlockNewBooster(u.level), u.booster) << u.level;
        EXPECT_EQ(game().CheckUnlockedNewBeginBooster(u.level), u.beginBooster) << u.level;
    }
    // The level is read from the configuration, so the checks hold for any shipped value. The
    // unlock is reported just before that level is opened, and the piggy bank is enabled from the
    // moment it is open.
    const int piggy = game().RemoteConfigData().PiggyBankLevelUnlocked;
    game().setOpenLevel(piggy - 1);
    EXPECT_TRUE(game().CheckUnlockPiggyBank(piggy));
    EXPECT_FALSE(game().CheckUnlockPiggyBank(piggy + 1));
    EXPECT_FALSE(game().IsEnablePiggyBank());
    game().setOpenLevel(piggy);
    EXPECT_FALSE(game().CheckUnlockPiggyBank(piggy));
    EXPECT_TRUE(game().IsEnablePiggyBank());
}

TEST_F(GameManagerTest, ChosenBeginBoostersAreTakenAndRemembered) {
    // The arguments stand for bomb, stripped and wrapped, in that order. Each chosen one costs one
    // of the three in stock, so 3 becomes 2, and the one not chosen stays at 3.
    game().PlayLevelBeginBooster(true, false, true);
    EXPECT_EQ(game().BeginBoosterBomb(), 2);
    EXPECT_EQ(game().BeginBoosterStripped(), 3);
    EXPECT_EQ(game().BeginBoosterWrapped(), 2);
    EXPECT_TRUE(game().IsBeginBoosterBombActive);
    EXPECT_FALSE(game().IsBeginBoosterStrippedActive);
    EXPECT_TRUE(game().IsBeginBoosterWrappedActive);
    // The arguments are level, star and type, so the 2 is the star count read back below.
    game().SetPlayingLevelInfo(12, 2, LevelType::Order);
    EXPECT_EQ(game().PlayingStar(), 2);
    game().ClearPlayingLevelInfo();
    EXPECT_EQ(game().PlayingLevel(), 0);
    EXPECT_EQ(game().PlayingLevelType(), LevelType::None);
}

TEST_F(GameManagerTest, TheLevelTypeFileSkipsBlankLinesAndReportsUnknownOnes) {
    const auto root = m_dir / "resources";
    std::filesystem::create_directories(root / "Levels");
    // The file mixes a Windows line end, a blank line, a trailing remark, a name with a space and
    // an unknown name. Neither the blank line nor Marzipan takes up a level number, so Fighting
    // becomes level 4.
    std::ofstream(root / "Levels" / "type")
        << "Order\r\n\nChocolate # the boss\nIce Cream\nMarzipan\nFighting\n";
    Resources::SetRoot(root);
    LogCapture log;
    game().LoadLevelType();
    const std::vector<LevelType> expected = {LevelType::Order, LevelType::Chocolate,
                                             LevelType::IceCream, LevelType::Fighting};
    EXPECT_EQ(game().LevelTypes(), expected);
    EXPECT_TRUE(log.contains(Log::Level::Error, "Cannot get level type: Marzipan"));
    game().LoadLevelType();
    EXPECT_EQ(game().LevelTypes().size(), 4u) << "read once";
    EXPECT_EQ(game().TypeOfLevel(4), LevelType::Fighting);
    EXPECT_EQ(game().TypeOfLevel(5), LevelType::None);

    // A filled list is not read again. It has to be emptied here before the next call looks for
    // the file, which is then missing and gives the error.
    game().setLevelTypes({});
    std::filesystem::remove(root / "Levels" / "type");
    game().LoadLevelType();
    EXPECT_TRUE(log.contains(Log::Level::Error, "Cannot load level type file"));
    // Takes the root away from this test's own directory, so that later loads do not look there.
    Resources::SetRoot({});
}

TEST_F(GameManagerTest, ReduceLifeStartsTheTimerOnceAndNeverGoesBelowZero) {
    // Losing a life from the full five starts the timer at 1800 seconds and stamps the current
    // time.
    game().ReduceLife(1);
    EXPECT_EQ(game().LifeCount(), 4);
    EXPECT_EQ(game().LifeTimer(), 1800);
    EXPECT_EQ(game().LifeExitDateTime(), Start().ToString());
    EXPECT_EQ(saved().Life, 4);
    // 1200 differs from the starting value of 1800, so a timer started again by the second loss
    // would show.
    game().setLifeTimer(1200);
    game().ReduceLife(1);
    EXPECT_EQ(game().LifeTimer(), 1200) << "a running timer is left alone";
    game().setLifeCount(0);
    game().ReduceLife(1);
    EXPECT_EQ(game().LifeCount(), 0);
    // Adding 9 to 0 lives stops at the limit of 5.
    game().AddLife(9);
    EXPECT_EQ(game().LifeCount(), 5);
}

TEST_F(GameManagerTest, UnlimitedLivesTakeNothingAndANewGrantReplacesTheOld) {
    // Grants are given in hours and the time left in seconds. Half an hour less 600 seconds leaves
    // 1200, which the second grant drops: the new end is 600 + 7200 seconds after the start.
    Utility::AddLifeUnlimited(0.5f);
    DeviceClock::Advance(600);
    Utility::AddLifeUnlimited(2);
    EXPECT_TRUE(Utility::IsLifeUnlimited());
    EXPECT_FLOAT_EQ(game().LifeUnlimitedTimeLeft(), 7200) << "two hours, not two and a half";
    EXPECT_EQ(saved().LifeUnlimitedEndTime, Start().AddSeconds(600 + 7200).ToString());

    game().setCoin(1);  // unsaved: shows whether ReduceLife saves
    game().ReduceLife(1);
    EXPECT_EQ(game().LifeCount(), 5);
    EXPECT_EQ(game().LifeTimer(), 0);
    EXPECT_EQ(saved().Coin, 100) << "nothing saved";

    // The clock is moved exactly to the end of the grant, and that moment already counts as over.
    DeviceClock::Advance(7200);
    EXPECT_FALSE(Utility::IsLifeUnlimited());
    EXPECT_EQ(game().LifeUnlimitedTimeLeft(), 0);
    // An end time that is not a stamp in the saved form must count as no grant at all.
    for (const char* end : {"", "tomorrow", "14/03/2026 11:26:53"}) {
        game().setLifeUnlimitedEndTime(end);
        EXPECT_FALSE(Utility::IsLifeUnlimited()) << end;
    }
}

TEST_F(GameManagerTest, ASessionIdIsTheDeviceAndTheLocalTimeInTicks) {
    const std::string id = game().GenerateSessionID();
    EXPECT_EQ(id, DeviceIdentifier::Get() + "_" + std::to_string(Start().ticks()));
    EXPECT_EQ(DeviceIdentifier::Get().size(), 32u);
    std::vector<nlohmann::json> uploads;
    game().SaveToDatabase = [&](const nlohmann::json& document) { uploads.push_back(document); };
    // GenerateSessionID only builds an id, whereas SetSessionID also keeps, saves and uploads one.
    // The clock moves first so that the new id differs from the one built above.
    DeviceClock::Advance(1);
    game().SetSessionID();
    EXPECT_EQ(saved().SessionId, game().SessionID());
    EXPECT_NE(game().SessionID(), id);
    // The upload callback is called even when the player is logged out, but the document it
    // receives is empty.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(uploads[0].empty()) << "logged out: nothing to send";
}

TEST_F(GameManagerTest, TheCloudDocumentCarriesProgressButNotLivesOrPiggyCoins) {
    EXPECT_TRUE(game().GameDataToObject().empty()) << "logged out";
    game().setFacebookId("10203");
    game().setOpenLevel(3);
    game().setLevelStats({{3, 10, 1}, {2, 20, 2}, {1, 30, 3}});
    // The piggy bank gets a value other than 0, which makes it a real amount that the document has
    // to leave out.
    game().setPiggyBankCoin(40);
    game().setShowAd(0);
    const nlohmann::json document = game().GameDataToObject();
    EXPECT_EQ(document["open_level"], 3);
    EXPECT_EQ(document["coin"], 100);
    EXPECT_EQ(document["show_ad"], 0);
    EXPECT_EQ(document["begin_booster_wrapped"], 3);
    const nlohmann::json statistics = {{"level_1", {{"star", 3}, {"score", 10}}},
                                       {"level_2", {{"star", 2}, {"score", 20}}},
                                       {"level_3", {{"star", 1}, {"score", 30}}}};
    EXPECT_EQ(document["level_statistics"], statistics);
    for (const char* local : {"life", "Life", "piggy_bank_coin", "PiggyBankCoin", "LifeTimer"}) {
        EXPECT_FALSE(document.contains(local)) << local;
    }
    // The exact size also catches a member added under a name that the loop above does not list.
    EXPECT_EQ(document.size(), 11u);
}

TEST_F(GameManagerTest, ACloudDocumentReplacesTheProgressItHolds) {
    // The device starts with six levels while the cloud document opens only four, so the list must
    // shrink and not merely be updated.
    game().setLevelStats({{3, 1, 1}, {3, 1, 2}, {3, 1, 3}, {3, 1, 4}, {3, 1, 5}, {3, 1, 6}});
    game().setLifeCount(2);
    game().setPiggyBankCoin(33);
    // The bomb count is one more than a 32-bit int can hold, so it must be limited before it is
    // stored. Level 7 lies beyond the open level 4 and must be ignored.
    game().setSnapShot(CloudSnapshot::Of(nlohmann::json::parse(R"({
        "session_id": "cloud_99", "open_level": 4, "coin": 50000, "single_booster": 1,
        "show_ad": 1, "begin_booster_bomb": 2147483648,
        "level_statistics": {"level_1": {"star": 3, "score": 1200},
                             "level_2": {"star": 1}, "level_7": {"star": 3, "score": 9}}})")));
    game().LoadFromDatabase();
    const UserDataModel& record = game().UserData();
    EXPECT_EQ(record.SessionId, "cloud_99");
    EXPECT_EQ(record.OpenLevel, 4);
    EXPECT_EQ(record.Coin, 50000);
    EXPECT_EQ(record.SingleBooster, 1);
    // This differs from the migration of the old file, where a missing booster tag gives 3.
    EXPECT_EQ(record.HorizonBooster, 0) << "a missing number reads as 0";
    EXPECT_EQ(record.BeginBoosterBomb, UserDataModel::MaxCount) << "held to the counts' range";
    EXPECT_EQ(game().ShowAd(), 1);
    // Level 1 is taken whole, level 2 has no score and gets 0, and levels 3 and 4 are missing from
    // the document and are filled with zeros up to the open level.
    const std::vector<LevelStats> expected = {{3, 1200, 1}, {1, 0, 2}, {0, 0, 3}, {0, 0, 4}};
    EXPECT_EQ(record.ListLevelStats, expected);
    EXPECT_EQ(record.Life, 2) << "lives stay on the device";
    EXPECT_EQ(record.PiggyBankCoin, 33);
    EXPECT_EQ(saved(), record);
    EXPECT_EQ(game().DatabaseSessionId(), "cloud_99");

    // A failed read leaves the record alone.
    game().setSnapShot(CloudSnapshot{CloudSnapshot::Status::Failed, {}});
    game().SnapshotToGameManager();
    EXPECT_EQ(game().UserData().Coin, 50000);
    // The record stays as it was, but the session id remembered from the last good read is
    // cleared.
    EXPECT_EQ(game().DatabaseSessionId(), "");
}

TEST_F(GameManagerTest, FriendsProgressComesFromTheirDocuments) {
    // The list holds an id that is not a number and the same id twice, to show how each is handled
    // in the lookups below.
    const std::pair<const char*, const char*> people[] = {
        {"200", "Ana"}, {"300", "Ben"}, {"oops", "Cy"}, {"200", "Ana again"}};
    for (const auto& [id, name] : people) {
        Friend f;
        f.setFacebookId(id);
        f.setFacebookName(name);
        game().MyFriends().push_back(f);
    }
    game().SnapshotToFriendInfo("200",
                                nlohmann::json::parse(R"({"open_level": 3, "level_statistics": {
            "level_1": {"star": 1, "score": 11}, "level_3": {"star": 2, "score": 33}}})"));
    game().SnapshotToFriendInfo("300", nlohmann::json::parse(R"({"open_level": 2})"));
    game().SnapshotToFriendInfo("oops", nlohmann::json::parse(R"({"open_level": 9})"));
    // No friend has this id, so the document must change nothing and add nobody.
    game().SnapshotToFriendInfo("404", nlohmann::json::parse(R"({"open_level": 9})"));
    const Friend& ana = game().MyFriends()[0];
    const std::vector<LevelStats> anaStats = {{1, 11, 1}, {0, 0, 2}, {2, 33, 3}};
    EXPECT_EQ(ana.LevelStats(), anaStats);
    EXPECT_EQ(game().MyFriends()[3].OpenLevel(), 0) << "the first match only";

    using Pairs = std::vector<std::pair<std::uint64_t, int>>;
    EXPECT_EQ(game().FriendOnLevel(3), (Pairs{{200, 33}})) << "an id that is no number is left out";
    // FriendOnLevel lists friends whose open level is at least the given one, with their score
    // there. Ana has no result on level 2 and Ben has no statistics, so both show 0.
    EXPECT_EQ(game().FriendOnLevel(2), (Pairs{{200, 0}, {300, 0}}));
    // FriendToLevel wants the open level to match exactly, so Ben at 2 is listed and Ana at 3 is
    // not.
    EXPECT_EQ(game().FriendToLevel(2), (Pairs{{300, 0}}));
    EXPECT_EQ(game().FriendName("200"), "Ana");
    EXPECT_EQ(game().FriendName("404"), "");
    EXPECT_EQ(game().FriendProfilePicture("404"), nullptr);
}

TEST_F(GameManagerTest, TheRemoteConfigurationPrefersTheSavedCopy) {
    std::vector<std::string> segments;
    // Both callbacks write to one list, so the test checks their order as well as their values.
    game().SetABSegment = [&](const std::string& s) { segments.push_back("analytics " + s); };
    game().ChangeAdsSegment = [&](const std::string& s) { segments.push_back("ads " + s); };
    struct Case {
        const char* saved;
        std::string segment;
        int adsForLife;
    };
    // The shipped configuration is read here and not written out, so the fallback cases stay right
    // when that resource changes.
    const auto shipped = RemoteConfigDataModel::FromJson(*Resources::LoadText("RemoteConfigData"));
    ASSERT_TRUE(shipped);
    // A readable saved copy wins even when it is partial, and its missing members take defaults,
    // such as 1 for AdsForLife. A broken or absent copy gives way to the shipped one.
    const Case cases[] = {
        {R"({"ABSegment": "b", "AdsForLife": 2})", "b", 2},
        {R"({"ABSegment": "only"})", "only", 1},
        {"{broken", shipped->ABSegment, shipped->AdsForLife},
        {nullptr, shipped->ABSegment, shipped->AdsForLife},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "none");
        segments.clear();
        store().Delete("RemoteConfigData");
        if (c.saved) {
            ASSERT_TRUE(store().Save("RemoteConfigData", c.saved));
        }
        game().LoadRemoteConfig();
        const RemoteConfigDataModel& config = game().RemoteConfigData();
        EXPECT_EQ(config.ABSegment, c.segment);
        EXPECT_EQ(config.AdsForLife, c.adsForLife);
        EXPECT_EQ(config.PiggyBankLevelUnlocked, 5);
        EXPECT_FLOAT_EQ(config.MoveStepTime, 0.15f);
        // The ads side is told first, and only when the segment has a name. Analytics is told in
        // every case.
        std::vector<std::string> expected;
        if (!c.segment.empty()) {
            expected.push_back("ads " + c.segment);
        }
        expected.push_back("analytics " + c.segment);
        EXPECT_EQ(segments, expected);
    }
    // Changing the configuration touches memory only. It has to be saved, and loaded again after
    // the restart, for the 9 to come back.
    game().mutableRemoteConfigData().ContinueTimeWait = 9;
    game().SaveNewRemoteConfig();
    restart();
    game().LoadRemoteConfig();
    EXPECT_FLOAT_EQ(game().RemoteConfigData().ContinueTimeWait, 9);
}

TEST_F(GameManagerTest, GoingToTheBackgroundSavesExceptOnTheTitleScreen) {
    // In this scene going to the background must not save, so the stored coins stay at 100
    // although memory holds 7.
    game().setActiveSceneName(ResourcePrefab::SceneMain);
    game().setCoin(7);
    game().OnApplicationPause(true);
    EXPECT_EQ(saved().Coin, 100);
    game().setActiveSceneName(ResourcePrefab::SceneMap);
    game().OnApplicationPause(true);
    EXPECT_EQ(saved().Coin, 7);
    game().setCoin(8);
    game().OnApplicationQuit();
    EXPECT_EQ(saved().Coin, 8);

    GameObject* header = GameObject::Create("Header Bar Group");
    header->setTag(ResourcePrefab::TagHeaderBarGroup);
    auto* lives = header->AddComponent<LifeManager>();
    // The timer is set running first, so that the change made by coming back to the foreground can
    // be seen.
    lives->setRunTimer(true);
    game().OnApplicationPause(false);
    EXPECT_FALSE(lives->RunTimer()) << "the next tick catches up from the stamp";
}

TEST_F(GameManagerTest, TheSoundSwitchesAreOffOnlyWhenSavedAsSomethingElseThanOne) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    // The case without a stored value comes first, before either key has been written by this
    // loop.
    for (const Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        // The run is rebuilt by hand so that the switches can be stored before the first game()
        // call reads them. The engine is made first because the backend is built on it.
        stopRun();
        m_engine = std::make_unique<Engine>();
        m_backend = std::make_unique<HeadlessBackend>(*m_engine, Start());
        if (c.stored) {
            Prefs::SetInt(ResourcePrefab::PrefsSoundOn, *c.stored);
            Prefs::SetInt(ResourcePrefab::PrefsMusicOn, *c.stored);
        }
        EXPECT_EQ(game().SoundOn, c.on);
        EXPECT_EQ(game().MusicOn, c.on);
    }
}

}  // namespace
}  // namespace orchard
