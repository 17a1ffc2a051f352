// The player's save on the main thread: writing the whole record after a
// level (target at most 2 ms) and opening the store and reading the record
// at start, key derivation included (target at most 20 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SaveStore.h"
#include "state/GameManager.h"
#include "state/UserDataModel.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;

// A save folder of its own with a player who has won every level.
class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (fs::temp_directory_path() / "orchard-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            m_dir = pattern;
        }
        SaveStore::SetDirectory(m_dir);
    }
    ~SaveFolder() {
        SaveStore::SetDirectory({});
        fs::remove_all(m_dir);
    }
    static UserDataModel Veteran() {
        UserDataModel record;
        record.SessionId = "0123456789abcdef0123456789abcdef_639012345678901234";
        record.OpenLevel = 260;
        record.Coin = 12345;
        record.LifeExitDateTime = "2026-03-14T09:26:53";
        for (int level = 1; level <= 260; ++level) {
            record.ListLevelStats.emplace_back(1 + level % 3, 10000 + level * 37, level);
        }
        return record;
    }

private:
    fs::path m_dir;
};

void BM_SaveUserDataLocal(benchmark::State& state) {
    SaveFolder folder;
    Engine engine;
    GameManager& game = *GameManager::Instance();
    for (auto& result : SaveFolder::Veteran().ListLevelStats) {
        game.LevelStats().push_back(result);
    }
    game.setOpenLevel(260);
    game.SaveUserDataLocal();  // the key is derived once per run, at start
    int coin = 0;
    for (auto _ : state) {
        game.setCoin(++coin);
        benchmark::DoNotOptimize(game.SaveUserDataLocal());
    }
}
BENCHMARK(BM_SaveUserDataLocal)->Unit(benchmark::kMillisecond);

void BM_OpenAndReadAtStart(benchmark::State& state) {
    SaveFolder folder;
    {
        SaveStore store;
        store.Save("UserData", SaveFolder::Veteran().ToJson(), SaveSettings{true, "pomelune"});
    }
    for (auto _ : state) {
        SaveStore store;
        const auto read = store.Load("UserData", SaveSettings{true, "pomelune"});
        auto record = UserDataModel::FromJson(read.text);
        benchmark::DoNotOptimize(record);
        if (!record || record->ListLevelStats.size() != 260) {
            state.SkipWithError("the record did not read back");
        }
    }
}
BENCHMARK(BM_OpenAndReadAtStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orchard
