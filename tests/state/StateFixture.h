#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SaveStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "state/GameManager.h"

namespace orchard {

// A save folder of its own and one run of the game on it: an engine, a
// headless backend whose device clock starts at a fixed local time, and
// the game manager. restart() ends the run and starts the next one on the
// same folder, as a player closing and reopening the game.
class StateFixture : public ::testing::Test {
public:
    static DateTime Start() { return *DateTime::FromCivil(2026, 3, 14, 9, 26, 53); }

protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orchard-state-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        SaveStore::SetDirectory(m_dir);
        startRun();
    }
    void TearDown() override {
        stopRun();
        SaveStore::SetDirectory({});
        std::filesystem::remove_all(m_dir);
    }

    // A run that has not touched the game manager yet (for saves laid
    // down before the first start).
    void startRun(bool withGame = true) {
        m_engine = std::make_unique<Engine>();
        m_backend = std::make_unique<HeadlessBackend>(*m_engine, Start());
        if (withGame) {
            GameManager::Instance();
        }
    }
    void stopRun() {
        m_backend.reset();
        m_engine.reset();
    }
    void restart(bool withGame = true) {
        stopRun();
        startRun(withGame);
    }
    GameManager& game() { return *GameManager::Instance(); }
    SaveStore& store() { return SaveStore::Current(); }
    // The record as it is saved now.
    UserDataModel saved() {
        const auto read = store().Load("UserData", GameManager::Es2SaveSetting());
        EXPECT_EQ(read.status, SaveStore::Status::Ok);
        auto model = UserDataModel::FromJson(read.text);
        EXPECT_TRUE(model.has_value());
        return model.value_or(UserDataModel{});
    }

    std::filesystem::path m_dir;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<HeadlessBackend> m_backend;
};

}  // namespace orchard
