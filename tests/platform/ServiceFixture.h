// A fresh profile in a temporary data folder, recording fakes installed as the
// platform services, and every notice collected. Shared by the platform and
// shell tests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/Clock.h"
#include "engine/store/Store.h"
#include "platform/AdColonyHelper.h"
#include "platform/GameServicesHelper.h"
#include "platform/HostBridge.h"
#include "platform/Notice.h"
#include "platform/PlatformHelper.h"
#include "platform/Plugins.h"
#include "platform/StoreHelper.h"
#include "profile/Settings.h"
#include "tests/platform/FakePlugins.h"

// Tests reach the services from both sides: through the helpers under test, and through the raw
// fake pointers, which show what was asked and let a test report back.
class ServiceFixture : public ::testing::Test {
protected:
    struct Shown {
        std::string text, title;
    };

    // The asset pack the build wrote (or QUORVEL_ASSETS_DIR): the folder above the tiers.
    static std::string assetPack() {
        // The fallback joins the macro to a literal at compile time, so QUORVEL_BINARY_DIR has to
        // be defined as a string literal.
        const char* env = std::getenv("QUORVEL_ASSETS_DIR");
        return env ? env : QUORVEL_BINARY_DIR "/assets";
    }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests that run in parallel from sharing a
        // profile.
        folder = std::filesystem::temp_directory_path() /
                 ("quorvel-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        // The store must point at the empty folder before Settings loads from it, otherwise values
        // from another folder would come in.
        engine::Store::setSharedFolder(folder.string());
        // Reads the member at each call, so a test can move time by assigning to now.
        engine::Clock::setSource([this] { return now; });
        Settings::Reset();
        Settings::Load();

        auto v = std::make_unique<FakeVideo>();
        auto s = std::make_unique<FakeSocial>();
        auto g = std::make_unique<FakeGameServices>();
        // The raw pointers are taken before ownership moves to Plugins; afterwards the unique_ptrs
        // are empty. They stay usable until Plugins lets go of the fakes.
        video = v.get();
        social = s.get();
        games = g.get();
        Plugins::setVideo(std::move(v));
        Plugins::setSocial(std::move(s));
        Plugins::setGameServices(std::move(g));
        HostBridge::clear();
        Notice::setWatcher([this](const std::string& text, const std::string& title) {
            notices.push_back({text, title});
        });
        PlatformHelper::setExitHandler([this] { ++exits; });
    }

    void TearDown() override {
        // The helper singletons go first, while the plugins they work with still exist, and the
        // next test then builds new ones.
        AdColonyHelper::destroyInstance();
        StoreHelper::destroyInstance();
        GameServicesHelper::destroyInstance();
        Plugins::reset();
        HostBridge::clear();
        // The watcher, exit handler and clock source all capture this fixture, so they are removed
        // before it is destroyed.
        Notice::setWatcher(nullptr);
        PlatformHelper::setExitHandler(nullptr);
        engine::Clock::setSource(nullptr);
        Settings::Reset();
        std::filesystem::remove_all(folder);
    }

    // What a fresh look at the data folder finds under key.
    double storedDouble(const std::string& key) {
        // A second Store reads the folder itself, so the result shows what reached the disk, not
        // what the shared store holds in memory. A missing key gives -1.
        engine::Store again(folder.string());
        return again.getDouble(key, -1.0);
    }

    std::filesystem::path folder;
    std::int64_t now = 1700000000;
    FakeVideo* video = nullptr;
    FakeSocial* social = nullptr;
    FakeGameServices* games = nullptr;
    std::vector<Shown> notices;
    int exits = 0;
};
