/*
 * Drives the local social network and cloud through their public calls, over real folders and a
 * real SQLite file. A Device is one running game: it pairs a save folder with services opened on a
 * services folder, and answers the sign-in and recipient dialogs from its own fields. Social
 * answers are queued on the shared Dispatcher and need settle(), while cloud answers come on a
 * services thread and need just WaitIdle(). The save directory is one setting for the process, so
 * Device sets it again before social calls. A login kept in a save folder comes back only with
 * init().
 */
#include "platform/services/LocalServices.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/SaveStore.h"
#include "platform/render/TextureSource.h"
#include "platform/services/LocalCloud.h"
#include "platform/services/LocalDatabase.h"
#include "platform/services/LocalSocialNetwork.h"
#include "tests/platform/ScratchFile.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;
using GraphMethod = SocialNetwork::GraphMethod;
using GraphResult = SocialNetwork::GraphResult;
using Json = nlohmann::json;

constexpr const char* kPictureQuery = "/picture?&width=100&height=100&redirect=false";

// One save folder on this computer with the services open over a shared
// services folder: what one running game sees.
class Device {
public:
    Device(Dispatcher& mainThread, const fs::path& servicesDir, fs::path saveDir)
        : dispatcher(mainThread), m_saveDir(std::move(saveDir)) {
        std::string error;
        m_services = LocalServices::Open(servicesDir, error);
        EXPECT_TRUE(m_services) << error;
        // No delay by default, so tests that want an answer still on its way set a latency
        // themselves.
        m_services->setLatency(0);
        LocalSocialDialogs dialogs;
        // The dialogs capture this, so a Device must not be moved or copied once built. The sheet
        // notes the profile it was opened with and answers at once with pick.
        dialogs.signIn = [this](LocalProfileDirectory&, const std::string& current,
                                std::function<void(std::optional<std::string>)> done) {
            sheetOpenedWith = current;
            done(pick);
        };
        // Keeps the friends it was offered for the test to look at, and answers with chosen; an
        // empty choice counts as a cancelled dialog.
        dialogs.pickRecipients = [this](const SocialNetwork::AppRequestContent&,
                                        std::vector<LocalProfile> friends,
                                        std::function<void(std::vector<std::string>)> done) {
            offered = std::move(friends);
            done(chosen);
        };
        m_services->setDialogs(std::move(dialogs));
    }

    // Unlike social(), this leaves the save directory as it is, which may be the other device's
    // when two are open. It suits calls that do not depend on the save folder.
    LocalServices& services() { return *m_services; }
    SocialNetwork& social() {
        // Two devices in one test share the process-wide save directory, so the last one used
        // would otherwise decide where this one's login is read and kept.
        use();
        return m_services->social();
    }
    // Ends the run: services(), social() and the helpers built on them must not be called
    // afterwards, as no services are left.
    void close() { m_services.reset(); }

    // Frames until every answer is in (the replay's rhythm: wait, then run).
    void settle() {
        use();
        // An answer run by the dispatcher can start more work, so waiting and running alternate
        // until the queue is empty after a run. The dispatcher is common to the devices of a test,
        // so answers queued for another one are delivered here too.
        for (int frame = 0; frame < 20; ++frame) {
            m_services->WaitIdle();
            dispatcher.runPending();
            if (dispatcher.pendingCount() == 0) {
                return;
            }
        }
        ADD_FAILURE() << "answers still pending after 20 frames";
    }

    void init() {
        bool complete = false;
        social().Init([&] { complete = true; });
        settle();
        EXPECT_TRUE(complete);
    }
    // Plays one visit to the sign-in sheet: profileId is what the player picks, and none means the
    // sheet is closed. Both must end with an empty error; whether anyone is logged in is the
    // return value.
    bool logIn(std::optional<std::string> profileId) {
        pick = std::move(profileId);
        // Starts out unset, so a login that is never answered fails the check below.
        std::optional<std::string> error;
        social().LogInWithReadPermissions({"public_profile"},
                                          [&](const auto& result) { error = result.error; });
        settle();
        EXPECT_EQ(error, std::optional<std::string>(""));
        return social().IsLoggedIn();
    }
    GraphResult graph(const std::string& path, GraphMethod method = GraphMethod::Get) {
        // Holds an error until the answer comes, so a missing answer can't be taken for an empty
        // one.
        GraphResult answer{"no answer"};
        social().GraphRequest(path, method, [&](const GraphResult& result) { answer = result; });
        settle();
        return answer;
    }
    // With no list in to, the recipients dialog is asked; with a list, the ids are used without
    // it. The result starts as true, so a false one proves that the callback ran.
    bool request(const std::string& data, std::optional<std::vector<std::string>> to) {
        bool sent = true;
        social().AppRequestDialog({"a message", std::move(to), data, "a title"},
                                  [&](bool result) { sent = result; });
        settle();
        return sent;
    }

    Dispatcher& dispatcher;
    std::optional<std::string> pick;
    std::string sheetOpenedWith;
    std::vector<std::string> chosen;
    std::vector<LocalProfile> offered;

private:
    // The save folder this device's game runs in.
    void use() { SaveStore::SetDirectory(m_saveDir); }

    fs::path m_saveDir;
    std::unique_ptr<LocalServices> m_services;
};

class LocalServicesTest : public ::testing::Test {
protected:
    LocalServicesTest() {
        Log::SetConsoleEnabled(false);
        // Clears what an interrupted run may have left, since the ids and counts in the tests
        // assume an empty start.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~LocalServicesTest() override {
        SaveStore::SetDirectory({});
        fs::remove_all(root);
        Log::SetConsoleEnabled(true);
    }

    fs::path folder(const std::string& name) {
        fs::create_directories(root / name);
        return root / name;
    }
    // A refused name is reported as a test failure and gives an empty profile, so the test goes on
    // without reading an empty optional.
    LocalProfile create(LocalServices& services, const std::string& name) {
        std::string error;
        const std::optional<LocalProfile> profile = services.directory().CreateProfile(name, error);
        EXPECT_TRUE(profile) << error;
        return profile.value_or(LocalProfile{});
    }

    const fs::path root = test::ScratchFile("local_services");
    // The main thread's: every device's answers come through it.
    Dispatcher dispatcher;
    SaveStore store;
};

std::vector<std::string> ids(const std::vector<LocalProfile>& profiles) {
    std::vector<std::string> out;
    for (const LocalProfile& profile : profiles) {
        out.push_back(profile.id);
    }
    return out;
}

// A folder that cannot hold the services, or a services.db that is not
// theirs, is refused with the reason, and the file is left as it was.
TEST_F(LocalServicesTest, OpenRefusesWhatIsNotTheirs) {
    // Three ways to be refused: a file where the folder should be, 4096 bytes that have no SQLite
    // header, and a valid SQLite database that holds a table of another program.
    const fs::path aFile = root / "plain-file";
    std::ofstream(aFile) << "not a folder";
    const fs::path garbage = folder("garbage");
    std::ofstream(garbage / LocalServices::kFileName) << std::string(4096, 'x');
    const fs::path foreign = folder("foreign");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((foreign / LocalServices::kFileName).c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE notes(text TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    struct Case {
        fs::path folder;
        std::string reason;
    };
    const Case cases[] = {
        {aFile, "cannot be used"},
        {garbage, "not a database"},
        {foreign, "something other than the local services"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.folder.string());
        const fs::path file = test.folder / LocalServices::kFileName;
        // The size is taken before and after Open, with 0 for no file, so a refusal that created
        // or extended the file is caught.
        const auto before = fs::exists(file) ? fs::file_size(file) : 0;
        std::string error;
        EXPECT_FALSE(LocalServices::Open(test.folder, error));
        EXPECT_NE(error.find(test.reason), std::string::npos) << error;
        EXPECT_EQ(fs::exists(file) ? fs::file_size(file) : 0, before);
    }
    std::string error;
    EXPECT_TRUE(LocalServices::Open(root / "new" / "nested", error)) << error;
    EXPECT_TRUE(fs::exists(root / "new" / "nested" / LocalServices::kFileName));
}

TEST_F(LocalServicesTest, ProfilesAreNamedOnceAndNumberedInOrder) {
    Device device(dispatcher, {}, folder("save"));
    LocalProfileDirectory& directory = device.services().directory();
    // The spaces around the name are cut off, and ids count up from 1000000000000001 in order of
    // creation.
    const LocalProfile ada = create(device.services(), "  Ada ");
    EXPECT_EQ(ada.id, "1000000000000001");
    EXPECT_EQ(ada.name, "Ada");
    EXPECT_EQ(create(device.services(), "Bo").id, "1000000000000002");

    struct Case {
        const char* name;
        std::string error;
    };
    // Blank names are refused after trimming, and "aDA" clashes with Ada because case is ignored.
    // The alphabet up to y has 25 characters, one too many. A lone byte C3 opens a two-byte UTF-8
    // sequence that never ends.
    const Case refused[] = {
        {"", "Enter a name."},
        {" \t ", "Enter a name."},
        {"aDA", "The name \"aDA\" is taken."},
        {"abcdefghijklmnopqrstuvwxy", "A name can have at most 24 characters."},
        {"Line\nBreak", "A name can only have letters, digits, spaces and signs."},
        {"\xC3", "A name can only have letters, digits, spaces and signs."},
    };
    for (const Case& test : refused) {
        SCOPED_TRACE(test.name);
        std::string error;
        EXPECT_FALSE(directory.CreateProfile(test.name, error));
        EXPECT_EQ(error, test.error);
    }
    // 24 characters, counted as characters rather than bytes.
    EXPECT_EQ(create(device.services(), "Zoë abcdefghijklmnopqrst").name,
              "Zoë abcdefghijklmnopqrst");
    // The refused names added nothing, so the list holds Ada, Bo and the 24-character name, which
    // is 25 bytes long because ë takes two.
    const std::vector<LocalProfile> all = directory.Profiles();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "Ada");
    EXPECT_EQ(all[1].name, "Bo");

    // A profile can't befriend itself or an id that does not exist, and text that is no id is
    // refused in the same way.
    EXPECT_FALSE(directory.SetFriends(ada.id, ada.id, true));
    EXPECT_FALSE(directory.SetFriends(ada.id, "1000000000000099", true));
    EXPECT_FALSE(directory.SetFriends(ada.id, "1; DROP TABLE profiles", true));
    // Friendship goes both ways: set from Ada's side it shows in Bo's list, and ended from Bo's
    // side it is gone from Ada's.
    EXPECT_TRUE(directory.SetFriends(ada.id, "1000000000000002", true));
    EXPECT_EQ(ids(directory.FriendsOf("1000000000000002")), std::vector<std::string>{ada.id});
    EXPECT_TRUE(directory.SetFriends("1000000000000002", ada.id, false));
    EXPECT_TRUE(directory.FriendsOf(ada.id).empty());
}

// Two players on one computer: Ada asks her friend Bo for a life, Bo sends
// her one, and each request is taken off the list once.
TEST_F(LocalServicesTest, FriendsAskForAndSendLives) {
    const fs::path shared = folder("services");
    Device ada(dispatcher, shared, folder("saveA"));
    Device bo(dispatcher, shared, folder("saveB"));
    // All three profiles land in the one shared folder, whichever device creates them. Cy is made
    // nobody's friend, to serve as the stranger below.
    const std::string adaId = create(ada.services(), "Ada").id;
    const std::string boId = create(ada.services(), "Bo").id;
    const std::string cyId = create(bo.services(), "Cy").id;
    ASSERT_TRUE(ada.services().directory().SetFriends(adaId, boId, true));

    ada.init();
    bo.init();
    ASSERT_TRUE(ada.logIn(adaId));
    ASSERT_TRUE(bo.logIn(boId));

    // Nobody picked: cancelled, nothing sent.
    EXPECT_FALSE(ada.request("ASKFOR", std::nullopt));
    EXPECT_EQ(ids(ada.offered), std::vector<std::string>{boId});
    ada.chosen = {boId};
    EXPECT_TRUE(ada.request("ASKFOR", std::nullopt));

    const GraphResult pleas = bo.graph("/me/apprequests");
    ASSERT_TRUE(pleas.ok()) << pleas.error;
    // The cancelled dialog left no request behind, so only the second one is listed.
    ASSERT_EQ(pleas.result["data"].size(), 1u);
    const Json& plea = pleas.result["data"][0];
    EXPECT_EQ(plea["data"], "ASKFOR");
    EXPECT_EQ(plea["message"], "a message");
    EXPECT_EQ(plea["from"], (Json{{"id", adaId}, {"name", "Ada"}}));
    EXPECT_TRUE(plea["id"].is_string());

    // A stranger is refused; a friend listed twice gets one request.
    EXPECT_FALSE(bo.request("SEND", std::vector<std::string>{cyId}));
    EXPECT_TRUE(bo.request("SEND", std::vector<std::string>{adaId, adaId}));
    const GraphResult lives = ada.graph("/me/apprequests");
    ASSERT_EQ(lives.result["data"].size(), 1u);
    const Json& life = lives.result["data"][0];
    EXPECT_EQ(life["data"], "SEND");
    EXPECT_EQ(life["from"]["id"], boId);
    EXPECT_NE(life["id"], plea["id"]);

    const std::string lifeId = life["id"];
    // The request is addressed to Ada, so Bo can't delete it though he sent it. Ada's first delete
    // takes it off the list, and her second finds nothing and answers false rather than with an
    // error.
    EXPECT_EQ(bo.graph(lifeId, GraphMethod::Delete).result, (Json{{"success", false}}));
    EXPECT_EQ(ada.graph(lifeId, GraphMethod::Delete).result, (Json{{"success", true}}));
    EXPECT_EQ(ada.graph(lifeId, GraphMethod::Delete).result, (Json{{"success", false}}));
    EXPECT_EQ(ada.graph("/me/apprequests").result, (Json{{"data", Json::array()}}));
    EXPECT_EQ(bo.graph("/me/apprequests").result["data"].size(), 1u);
}

TEST_F(LocalServicesTest, GraphPathsAnswerAsTheGraphDoes) {
    Device device(dispatcher, {}, folder("save"));
    const std::string ada = create(device.services(), "Ada").id;
    const std::string bo = create(device.services(), "Bo").id;
    device.services().directory().SetFriends(ada, bo, true);
    device.init();
    EXPECT_EQ(device.graph("/me?fields=id,name").error, LocalSocialNetwork::kNotLoggedIn);
    ASSERT_TRUE(device.logIn(ada));

    const Json picture = {
        {"data", {{"url", "local://picture/" + bo}, {"width", 100}, {"height", 100}}}};
    struct Case {
        std::string path;
        std::string error;
        Json result;
    };
    // The fields in the query choose what is returned. In the error texts a profile id is replaced
    // by <id>, as in "/me/friends/<id>", which keeps ids out of messages; parts that are no ids,
    // such as "v2" or "..", stay as written.
    const Case cases[] = {
        {"/me?fields=id,name", "", {{"id", ada}, {"name", "Ada"}}},
        {"/me?fields=name", "", {{"name", "Ada"}}},
        {"/me" + std::string(kPictureQuery),
         "",
         {{"data", {{"url", "local://picture/" + ada}, {"width", 100}, {"height", 100}}}}},
        {"/" + bo + kPictureQuery, "", picture},
        {"/me/friends", "", {{"data", {{{"id", bo}, {"name", "Bo"}}}}}},
        {"/me/apprequests", "", {{"data", Json::array()}}},
        {"/me/feed", "unknown graph path \"/me/feed\"", Json::object()},
        {"/../etc", "unknown graph path \"/../etc\"", Json::object()},
        {"/1000000000000077/picture", "no profile at \"/<id>/picture\"", Json::object()},
        {"/me/friends/" + bo, "unknown graph path \"/me/friends/<id>\"", Json::object()},
        {"/v2/me/feed", "unknown graph path \"/v2/me/feed\"", Json::object()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        const GraphResult answer = device.graph(test.path);
        // A failed path brings an error with an empty object as its result; a good one brings an
        // empty error.
        EXPECT_EQ(answer.error, test.error);
        EXPECT_EQ(answer.result, test.result);
    }
    // Logging out takes hold at once, with no frame run in between.
    device.social().LogOut();
    EXPECT_FALSE(device.social().IsLoggedIn());
    EXPECT_EQ(device.graph("/me/friends").error, LocalSocialNetwork::kNotLoggedIn);
}

TEST_F(LocalServicesTest, LoginWithoutSheetOrClosedSheet) {
    Device device(dispatcher, {}, folder("save"));
    const std::string ada = create(device.services(), "Ada").id;
    device.init();
    // Closing the sheet isn't an error: logIn() has checked that the error is empty, and nobody is
    // logged in.
    EXPECT_FALSE(device.logIn(std::nullopt));
    EXPECT_EQ(device.sheetOpenedWith, "");
    ASSERT_TRUE(device.logIn(ada));
    // The sheet opens on the profile logged in.
    EXPECT_TRUE(device.logIn(ada));
    EXPECT_EQ(device.sheetOpenedWith, ada);

    // With the dialogs taken away there is no sheet to open, so the login has to end with an
    // error. That error is queued like other social answers, which is why it is unset until
    // settle().
    device.services().setDialogs({});
    std::optional<std::string> error;
    device.social().LogInWithReadPermissions({}, [&](const auto& r) { error = r.error; });
    EXPECT_FALSE(error) << "answered on the caller's stack";
    device.settle();
    EXPECT_EQ(error, std::optional<std::string>(LocalSocialNetwork::kNoSignInSheet));
}

// The services folder keeps profiles, friends and requests between runs;
// each save folder remembers its own login, until it logs out.
TEST_F(LocalServicesTest, EverythingLastsAcrossRunsAndLoginsStayWithTheirSaveFolder) {
    const fs::path shared = folder("services");
    std::string ada, bo, token;
    {
        // The end of this block destroys both devices, which plays the part of quitting the games;
        // what follows can rely only on what reached the disk.
        Device first(dispatcher, shared, folder("saveA"));
        Device second(dispatcher, shared, folder("saveB"));
        ada = create(first.services(), "Ada").id;
        bo = create(first.services(), "Bo").id;
        first.services().directory().SetFriends(ada, bo, true);
        first.init();
        second.init();
        ASSERT_TRUE(first.logIn(ada));
        ASSERT_TRUE(second.logIn(bo));
        ASSERT_TRUE(second.request("SEND", std::vector<std::string>{ada}));
        token = first.social().CurrentAccessToken().value().token;
    }
    Device first(dispatcher, shared, folder("saveA"));
    Device second(dispatcher, shared, folder("saveB"));
    // This save folder is new, so the device must come up logged out even though the shared folder
    // knows two profiles that have logged in.
    Device third(dispatcher, shared, folder("saveC"));
    for (Device* device : {&first, &second, &third}) {
        // The saved login isn't taken up on opening; it comes back in Init().
        EXPECT_FALSE(device->social().IsLoggedIn());
        device->init();
    }
    EXPECT_EQ(first.social().CurrentAccessToken().value().userId, ada);
    EXPECT_EQ(first.social().CurrentAccessToken().value().token, token);
    EXPECT_EQ(second.social().CurrentAccessToken().value().userId, bo);
    EXPECT_FALSE(third.social().IsLoggedIn());
    EXPECT_EQ(first.graph("/me/friends").result["data"][0]["name"], "Bo");
    EXPECT_EQ(first.graph("/me/apprequests").result["data"][0]["data"], "SEND");

    // No file of the computer holds the token in the clear: the save folder
    // keeps it sealed, the services only its hash.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), {}};
            // Looks for the token from its 33rd character on, so a file that holds just that tail
            // is caught as well as one with the whole token.
            EXPECT_EQ(bytes.find(token.substr(32)), std::string::npos) << entry.path();
        }
    }

    first.social().LogOut();
    // Closed so that the same save folder is opened below as a new run, with the logout already
    // done.
    first.close();
    Device again(dispatcher, shared, folder("saveA"));
    again.init();
    EXPECT_FALSE(again.social().IsLoggedIn());
    // The token logged out with no longer opens the cloud.
    std::optional<CloudAuth::SignInResult> signIn;
    again.services().auth().SignInWithFacebookToken(
        token, [&](const CloudAuth::SignInResult& result) { signIn = result; });
    again.services().WaitIdle();
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->end, CloudTaskEnd::Faulted);
}

TEST_F(LocalServicesTest, SharesAreRecordedForTheProfileLoggedIn) {
    const fs::path shared = folder("services");
    std::string ada;
    {
        Device device(dispatcher, shared, folder("save"));
        ada = create(device.services(), "Ada").id;
        device.init();
        auto share = [&](const std::string& title) {
            // Unset until answered, which tells a refused share (false) from one that got no
            // answer.
            std::optional<bool> shared;
            device.social().ShareLinkDialog({"https://example.org/page", title, "a description",
                                             "https://example.org/picture.png"},
                                            [&](bool result) { shared = result; });
            device.settle();
            return shared;
        };
        EXPECT_EQ(share("logged out"), std::optional<bool>(false));
        ASSERT_TRUE(device.logIn(ada));
        EXPECT_EQ(share("Checkout my score."), std::optional<bool>(true));
    }
    std::string error;
    // Opened directly, after the device has gone, to read what was written. The share tried while
    // logged out must not be there, so one is left.
    const auto database = LocalDatabase::Open(shared / LocalServices::kFileName, error);
    ASSERT_TRUE(database) << error;
    const std::vector<LocalDatabase::Share> shares = database->SharesOf(ada);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].contentUrl, "https://example.org/page");
    EXPECT_EQ(shares[0].title, "Checkout my score.");
    EXPECT_EQ(shares[0].description, "a description");
    EXPECT_EQ(shares[0].pictureUrl, "https://example.org/picture.png");
}

TEST_F(LocalServicesTest, PicturesAreDrawnFromTheName) {
    Device device(dispatcher, {}, folder("save"));
    const std::string ada = create(device.services(), "Ada").id;
    const std::string bo = create(device.services(), "bo").id;
    const std::string other = create(device.services(), "Zed").id;
    // The accented initial has to be drawn as a plain E; a question mark would miss the ink check
    // below.
    const std::string accented = create(device.services(), "\u00C9mile").id;
    auto fetch = [&](const std::string& url) {
        // Starts with a text, so an empty result can only come from the callback.
        std::optional<std::string> png = "no answer";
        device.social().FetchPicture(url, [&](std::optional<std::string> bytes) { png = bytes; });
        device.settle();
        return png;
    };
    EXPECT_FALSE(fetch("local://picture/1000000000000099"));
    EXPECT_FALSE(fetch("file:///etc/passwd"));

    std::map<std::string, std::string> pictures;
    for (const std::string& id : {ada, bo, other, accented}) {
        const std::optional<std::string> png = fetch("local://picture/" + id);
        ASSERT_TRUE(png);
        EXPECT_EQ(TextureSource::PngSize(*png), (Vec2{100, 100}));
        pictures[id] = *png;

        // A decoder that checks every checksum reads it: the corner is the
        // name's colour, the letter's middle stroke white.
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png->data(), int(png->size())), 1);
        ASSERT_TRUE(loaded) << IMG_GetError();
        // Brought to three bytes a pixel, whatever format the PNG decoded to, since pixel() below
        // steps by x * 3.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(rgb);
        auto pixel = [rgb](int x, int y) {
            // Rows are pitch bytes apart, which can be more than the 300 that 100 pixels fill.
            const auto* row = static_cast<const unsigned char*>(rgb->pixels) + y * rgb->pitch;
            return std::vector<int>{row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
        };
        EXPECT_NE(pixel(2, 2), (std::vector<int>{255, 255, 255}));
        // Row 3 of 7 (A, B, Z and E all have ink at its left or middle
        // column; the question mark of an unknown initial has none).
        const std::vector<int> ink = {255, 255, 255};
        // One white sample is enough, because a letter may have a gap either in its middle column
        // or at its left.
        const bool inked = pixel(50, 50) == ink || pixel(34, 50) == ink;
        EXPECT_TRUE(inked) << id;
        SDL_FreeSurface(rgb);
    }
    EXPECT_NE(pictures[ada], pictures[bo]);
    EXPECT_NE(pictures[bo], pictures[other]);
}

TEST_F(LocalServicesTest, CloudKeepsEachPlayersDocumentUnderTheAccessRules) {
    Device device(dispatcher, {}, folder("save"));
    const std::string ada = create(device.services(), "Ada").id;
    const std::string bo = create(device.services(), "Bo").id;
    const std::string cy = create(device.services(), "Cy").id;
    const std::string dee = create(device.services(), "Dee").id;
    // Bo and Dee are Ada's friends, Cy is not, and Dee never writes a document: the read cases
    // below rest on this.
    device.services().directory().SetFriends(ada, bo, true);
    device.services().directory().SetFriends(ada, dee, true);
    device.init();
    CloudAuth& auth = device.services().auth();
    CloudDatabase& database = device.services().database();
    // Cloud answers are given on a services thread, so WaitIdle() is enough and the dispatcher
    // isn't run. Until then the answer is Cancelled with "no answer", an outcome the checks on
    // reads would not accept.
    auto read = [&](const std::string& child) {
        CloudDatabase::ReadResult answer{CloudTaskEnd::Cancelled, "no answer", std::nullopt};
        database.Read(child, [&](const CloudDatabase::ReadResult& result) { answer = result; });
        device.services().WaitIdle();
        return answer;
    };
    auto write = [&](const std::string& child, const Json& document) {
        CloudDatabase::WriteResult answer{CloudTaskEnd::Cancelled, "no answer"};
        database.Write(child, document,
                       [&](const CloudDatabase::WriteResult& result) { answer = result; });
        device.services().WaitIdle();
        return answer;
    };
    auto signIn = [&](const std::string& token) {
        CloudAuth::SignInResult answer;
        auth.SignInWithFacebookToken(
            token, [&](const CloudAuth::SignInResult& result) { answer = result; });
        device.services().WaitIdle();
        return answer;
    };

    EXPECT_EQ(read(ada).error, LocalCloud::kPermissionDenied);
    EXPECT_EQ(write(ada, Json{{"x", 1}}).error, LocalCloud::kPermissionDenied);
    EXPECT_EQ(signIn("").end, CloudTaskEnd::Faulted);
    EXPECT_EQ(signIn(std::string(96, 'a')).end, CloudTaskEnd::Faulted);
    EXPECT_FALSE(auth.CurrentUser());

    // The social login gives the token and the cloud takes it: the two sign-ins are separate, so
    // changing the player needs both. Bo goes first, to leave a document for Ada to read.
    ASSERT_TRUE(device.logIn(bo));
    const Json boDocument = {{"SessionID", "b"}, {"OpenLevel", 7}};
    ASSERT_EQ(signIn(device.social().CurrentAccessToken()->token).end, CloudTaskEnd::Completed);
    ASSERT_EQ(write(bo, boDocument).end, CloudTaskEnd::Completed);
    ASSERT_TRUE(device.logIn(ada));
    const CloudAuth::SignInResult signedIn = signIn(device.social().CurrentAccessToken()->token);
    ASSERT_EQ(signedIn.end, CloudTaskEnd::Completed);
    EXPECT_EQ(signedIn.user.value().uid, ada);
    EXPECT_EQ(auth.CurrentUser().value().uid, ada);

    struct Case {
        const char* what;
        std::string child;
        CloudTaskEnd end;
        std::optional<Json> value;
    };
    const Json adaDocument = {{"SessionID", "a"}, {"OpenLevel", 3}};
    EXPECT_EQ(read(ada).end, CloudTaskEnd::Completed);
    // A document that does not exist is a completed read with no value; a faulted read means that
    // access was denied.
    EXPECT_FALSE(read(ada).value) << "no document yet";
    EXPECT_EQ(write(ada, adaDocument).end, CloudTaskEnd::Completed);
    const Case reads[] = {
        {"own document", ada, CloudTaskEnd::Completed, adaDocument},
        {"a friend's", bo, CloudTaskEnd::Completed, boDocument},
        {"a friend with none", dee, CloudTaskEnd::Completed, std::nullopt},
        {"a stranger's", cy, CloudTaskEnd::Faulted, std::nullopt},
        {"a path", "../" + bo, CloudTaskEnd::Faulted, std::nullopt},
    };
    for (const Case& test : reads) {
        SCOPED_TRACE(test.what);
        const CloudDatabase::ReadResult result = read(test.child);
        EXPECT_EQ(result.end, test.end);
        EXPECT_EQ(result.value, test.value);
        if (test.end == CloudTaskEnd::Faulted) {
            EXPECT_EQ(result.error, LocalCloud::kPermissionDenied);
        }
    }
    // A friend may read the document but not write it, and the refused write leaves Bo's as it
    // was.
    EXPECT_EQ(write(bo, adaDocument).error, LocalCloud::kPermissionDenied);
    EXPECT_EQ(read(bo).value, boDocument);
    // Writing null removes the document, after which a read finds no value.
    EXPECT_EQ(write(ada, nullptr).end, CloudTaskEnd::Completed);
    EXPECT_FALSE(read(ada).value);

    auth.SignOut();
    EXPECT_FALSE(auth.CurrentUser());
    EXPECT_EQ(read(bo).error, LocalCloud::kPermissionDenied);

    // Signed out while the sign-in was on its way: it does not sign back in.
    device.services().setLatency(0.05);
    CloudAuth::SignInResult late;
    auth.SignInWithFacebookToken(device.social().CurrentAccessToken()->token,
                                 [&](const CloudAuth::SignInResult& result) { late = result; });
    // The 0.05 s of latency keep the sign-in waiting until this has run; its callback still comes,
    // with Cancelled.
    auth.SignOut();
    device.services().WaitIdle();
    EXPECT_EQ(late.end, CloudTaskEnd::Cancelled);
    EXPECT_FALSE(auth.CurrentUser());
}

TEST_F(LocalServicesTest, AnswersComeThroughTheDispatcherOnTheMainThread) {
    Device device(dispatcher, {}, folder("save"));
    const std::string ada = create(device.services(), "Ada").id;
    device.init();
    ASSERT_TRUE(device.logIn(ada));

    const std::thread::id main = std::this_thread::get_id();
    std::optional<std::thread::id> graphThread, cloudThread;
    device.social().GraphRequest("/me", GraphMethod::Get, [&](const GraphResult&) {
        graphThread = std::this_thread::get_id();
    });
    // Nobody has signed in to the cloud here, so the read may well be refused; the thread it is
    // answered on is all that counts.
    device.services().database().Read(
        ada, [&](const CloudDatabase::ReadResult&) { cloudThread = std::this_thread::get_id(); });
    EXPECT_FALSE(graphThread) << "answered on the caller's stack";
    device.services().WaitIdle();
    // Done, but handed over only when the frame runs the dispatcher.
    EXPECT_FALSE(graphThread);
    ASSERT_TRUE(cloudThread);
    // No dispatcher stands between the cloud and its caller: the callback ran on a services thread
    // while the graph answer was still queued. A caller has to bring the result to the main thread
    // itself.
    EXPECT_NE(*cloudThread, main);
    device.dispatcher.runPending();
    EXPECT_EQ(graphThread, main);

    // Slow services answer later, after their delay.
    device.services().setLatency(0.05);
    bool answered = false;
    device.social().GraphRequest("/me", GraphMethod::Get,
                                 [&](const GraphResult&) { answered = true; });
    // A frame run right after the request finds nothing queued, as the answer's 0.05 s are not
    // over.
    device.dispatcher.runPending();
    EXPECT_FALSE(answered);
    device.settle();
    EXPECT_TRUE(answered);
}

// Services or engine going away with answers still to come: nothing is
// answered after, and nothing touches what is gone (the sanitizer build
// checks the second half).
TEST_F(LocalServicesTest, NoAnswerOutlivesTheServicesOrTheEngine) {
    Device device(dispatcher, folder("services"), folder("save"));
    const std::string ada = create(device.services(), "Ada").id;
    device.init();
    ASSERT_TRUE(device.logIn(ada));
    // Signed in first so that the write below is allowed; the empty callback is accepted where no
    // answer is wanted.
    device.services().auth().SignInWithFacebookToken(
        device.social().CurrentAccessToken().value().token, {});
    device.services().WaitIdle();
    ASSERT_TRUE(device.services().auth().CurrentUser());
    // Long enough for both requests to be still open when close() destroys the services.
    device.services().setLatency(0.2);
    int answers = 0;
    device.social().GraphRequest("/me", GraphMethod::Get, [&](const GraphResult&) { ++answers; });
    device.services().database().Write(ada, Json{{"a", 1}},
                                       [&](const CloudDatabase::WriteResult&) { ++answers; });
    device.close();
    device.dispatcher.runPending();
    EXPECT_EQ(answers, 0);
    // The write queued before was still made.
    Device reopened(dispatcher, folder("services"), folder("save"));
    reopened.init();
    // The login kept in the save folder supplies the token for a new cloud sign-in, which the read
    // below needs.
    const std::string token = reopened.social().CurrentAccessToken().value().token;
    reopened.services().auth().SignInWithFacebookToken(token, {});
    reopened.services().WaitIdle();
    std::optional<Json> written;
    reopened.services().database().Read(
        ada, [&](const CloudDatabase::ReadResult& result) { written = result.value; });
    reopened.services().WaitIdle();
    EXPECT_EQ(written, (Json{{"a", 1}}));
    EXPECT_EQ(answers, 0);

    std::string error;
    auto services = LocalServices::Open({}, error);
    services->setLatency(0.05);
    {
        // The services outlive this dispatcher: the picture is asked for inside the block, and its
        // answer is due 0.05 s later, when the dispatcher has gone.
        Dispatcher engineDispatcher;
        services->social().FetchPicture("local://picture/1", [&](auto) { ++answers; });
    }
    services->WaitIdle();
    EXPECT_EQ(answers, 0);
}

TEST_F(LocalServicesTest, NoTokenOrIdInTheLog) {
    // Built before the devices so that it takes in what they log from the opening of the services
    // on.
    LogCapture log;
    std::string ada, token;
    {
        Device device(dispatcher, folder("services"), folder("save"));
        ada = create(device.services(), "Ada").id;
        const std::string bo = create(device.services(), "Bo").id;
        device.services().directory().SetFriends(ada, bo, true);
        device.init();
        ASSERT_TRUE(device.logIn(ada));
        token = device.social().CurrentAccessToken()->token;
        // Mixes a friend with an id that no profile has, so whatever is logged about an unknown
        // recipient is checked too.
        device.request("ASKFOR", std::vector<std::string>{bo, "1000000000000077"});
        device.graph("/me/apprequests");
        device.services().auth().SignInWithFacebookToken(token, {});
        device.social().LogOut();
        device.settle();
    }
    Device reopened(dispatcher, folder("services"), folder("save"));
    reopened.init();
    // An empty log would pass the loop below without checking anything.
    ASSERT_FALSE(log.entries().empty());
    EXPECT_TRUE(log.contains(Log::Level::Info, "[LOCAL SERVICES] logged in"));
    for (const Log::Entry& entry : log.entries()) {
        EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
        // The tail from the 33rd character is looked for too, which catches a line that has cut or
        // masked the beginning.
        EXPECT_EQ(entry.message.find(token.substr(32)), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(ada), std::string::npos) << entry.message;
    }
}

}  // namespace
}  // namespace orchard
