/*
 * Checks how Resources finds text and asset files, refuses paths that leave its folder, finishes
 * asynchronous loads on a later frame and builds objects from named templates. The fixture writes
 * a small resource tree and points the static root at it before each test. Lookups that find
 * nothing return nullopt silently, while refused paths and failed templates log an error.
 * Asynchronous results arrive only when completePending runs, so the tests drive it together with
 * the engine step.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateRegistration.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;

GameObject* buildBadge(Transform* parent) {
    return GameObject::Create("Badge", parent);
}

// Registers the builder during static initialization, with no call from the tests.
const TemplateRegistration kBadge{"ResourcesTest/Badge", buildBadge};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orchard-resources-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_base = pattern;
        // The root lies one level below the temporary folder, so there is room beside it for a
        // file that lookups must not reach.
        m_root = m_base / "resources";
        write("Levels/3.json", R"({"level": 3})");
        write("Levels/type", "Order\nChocolate\n");
        write("Data/IAPProductData.txt", "products");
        // Two files match the name "Both", which shows that the one without an extension is tried
        // first.
        write("Both", "bare wins");
        write("Both.json", "json loses");
        write("Empty.txt", "");
        // A folder whose name matches a lookup; it exists but must not be taken for a text file.
        fs::create_directories(m_root / "Folder.json");
        std::ofstream(m_base / "outside.json") << "secret";
        Resources::SetRoot(m_root);
    }
    void TearDown() override {
        // Both roots are static and outlive the fixture, so they are cleared before the folders
        // they may name are deleted.
        Resources::SetRoot({});
        Resources::SetAssetRoot({});
        fs::remove_all(m_base);
    }
    // Creates the parent folders first, because opening an output stream does not create them.
    void write(const fs::path& relative, const std::string& text) {
        fs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative, std::ios::binary) << text;
    }

    fs::path m_base;
    fs::path m_root;
};

TEST_F(ResourcesTest, TextIsFoundByPathWithoutExtension) {
    struct Case {
        const char* path;
        // An optional keeps an empty file, which gives "", apart from a missing one, which gives
        // nullopt.
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"Levels/3", R"({"level": 3})"},
        {"Levels/type", "Order\nChocolate\n"},
        {"Data/IAPProductData", "products"},
        {"Both", "bare wins"},
        {"Empty", ""},
        {"Folder", std::nullopt},
        {"Levels/4", std::nullopt},
        {"Levels", std::nullopt},
    };
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::LoadText(c.path), c.text) << c.path;
    }
    EXPECT_TRUE(log.entries().empty()) << "a missing resource is the caller's to report";
}

TEST_F(ResourcesTest, PathsLeavingTheFolderAreRefused) {
    // Proves that the target exists; otherwise the refusals below could be mistaken for plain
    // missing files.
    ASSERT_TRUE(fs::exists(m_root / "../outside.json"));
    // The second path enters Levels and then climbs two levels, so checking only the start of a
    // path would miss it. An absolute path would replace the root when joined to it. The empty
    // path is refused too.
    for (const char* path : {"../outside", "Levels/../../outside", "/etc/hostname", ""}) {
        // A new capture for each path, so one refusal cannot satisfy the check for another.
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_TRUE(log.contains(Log::Level::Error, "[RESOURCES] refused resource path")) << path;
    }
    LogCapture log;
    EXPECT_EQ(Resources::AssetPath("../outside.json"), "");
    EXPECT_TRUE(log.contains(Log::Level::Error, "[RESOURCES] refused asset path"));
}

TEST_F(ResourcesTest, AssetsLieBesideTheExecutableUnlessMoved) {
    // On Linux this link names the running test program, whose folder is the default base for both
    // roots.
    const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(Resources::AssetPath("fonts/ui.ttf"), (exeDir / "assets/fonts/ui.ttf").string());
    // An empty root means the default folder again, not the current directory.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), exeDir / "resources");
    Resources::SetAssetRoot(m_base / "art");
    // No such file was created: AssetPath builds the path without checking that anything is there.
    EXPECT_EQ(Resources::AssetPath("atlas.png"), (m_base / "art/atlas.png").string());
}

// Runs two loads one after the other in a routine and records the results and frame numbers for
// the test to read.
class Loader : public Component {
public:
    std::optional<std::string> level;
    std::optional<std::string> missing;
    std::int64_t askedFrame = -1;
    std::int64_t gotFrame = -1;
    bool finished = false;

    Routine load() {
        askedFrame = Time::frameCount();
        // Suspends until the load completes, so the second load is not asked for before the first
        // has its result.
        level = co_await Resources::LoadTextAsync("Levels/3");
        gotFrame = Time::frameCount();
        missing = co_await Resources::LoadTextAsync("Levels/99");
        finished = true;
    }
    void Start() override { StartRoutine(load()); }
};

TEST_F(ResourcesTest, AsynchronousLoadsCompleteOnALaterFrame) {
    Engine engine;
    Resources resources;
    // Completes waiting loads before the step, so a routine can resume with its result in that
    // same frame.
    const auto frame = [&] {
        resources.completePending();  // the engine's place for it: before Update
        engine.step(1.0 / 60.0);
    };

    ResourceRequest request = Resources::LoadTextAsync("Data/IAPProductData");
    // Even a small local file is not ready at once; callers can rely on the result arriving in a
    // later completePending.
    EXPECT_FALSE(request.isDone());
    EXPECT_EQ(request.progress(), 0.0f);
    frame();
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.progress(), 1.0f);
    EXPECT_EQ(request.result(), "products");

    auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
    // The limit of 5 frames turns a load that never completes into a failure instead of an endless
    // loop.
    for (int i = 0; i < 5 && !loader->finished; ++i) {
        frame();
    }
    ASSERT_TRUE(loader->finished);
    EXPECT_EQ(loader->level, R"({"level": 3})");
    EXPECT_GT(loader->gotFrame, loader->askedFrame);
    // The field also starts as nullopt, so it is the finished check above that shows the second
    // load really returned.
    EXPECT_EQ(loader->missing, std::nullopt);
}

TEST_F(ResourcesTest, TemplatesBuildUnderTheirParentOrReportWhatIsMissing) {
    Engine engine;
    EXPECT_TRUE(Resources::HasTemplate("ResourcesTest/Badge")) << "registered statically";
    GameObject* parent = GameObject::Create("Canvas");
    GameObject* badge = Resources::Instantiate("ResourcesTest/Badge", &parent->transform());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->name(), "Badge");
    EXPECT_EQ(badge->transform().parent(), &parent->transform());

    LogCapture log;
    EXPECT_EQ(Resources::Instantiate("ResourcesTest/Nothing"), nullptr);
    EXPECT_TRUE(
        log.contains(Log::Level::Error, "[RESOURCES] no template \"ResourcesTest/Nothing\""));
    // A registered builder may still return null. Instantiate passes the null on and logs a
    // different error from the one for an unknown name.
    Resources::RegisterTemplate("ResourcesTest/Broken", [](Transform*) { return nullptr; });
    EXPECT_EQ(Resources::Instantiate("ResourcesTest/Broken"), nullptr);
    EXPECT_TRUE(log.contains(Log::Level::Error, "built nothing"));
}

}  // namespace
}  // namespace orchard
