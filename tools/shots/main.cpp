// Screenshots of the screens a player sees, the same on every run: the launch with
// its bonus popup, the menu, the bet limit, the table during the deal, at the
// player's turn and with every effect running, for one tier and frame size. Two
// builds' shots compared pixel for pixel show what a change did to the picture.
//   quorvel-shots OUT_DIR TIER WIDTHxHEIGHT [--changed]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameScreens.h"
#include "cards/RandomHelper.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/store/SharedRandom.h"
#include "engine/store/Store.h"
#include "profile/Settings.h"
#include "shell/GameApplication.h"
#include "shell/LayerManager.h"
#include "table/PlayScene.h"
#include "table/VirtualPlayer.h"

namespace {

engine::Director& director() {
    return engine::Director::getInstance();
}

// With --changed the frames are drawn as the window's loop draws them, only where
// they changed, and each shot is saved twice: as drawn so, and drawn whole.
bool changed = false;

void steps(int n) {
    for (int i = 0; i < n; ++i) {
        if (changed) {
            director().stepChanged(1.0f / 60);
        } else {
            director().step(1.0f / 60);
        }
    }
}

void tap(float x, float y) {
    engine::Vec2 p = director().convertSceneToFrame(engine::Vec2(x, y));
    director().pushMouseButton(true, p.x, p.y);
    steps(1);
    director().pushMouseButton(false, p.x, p.y);
    steps(1);
}

PlayScene* table() {
    LayerManager* manager = LayerManager::sharedLayerManager();
    return manager ? dynamic_cast<PlayScene*>(manager->currentLayer()) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc == 5 && std::string(argv[4]) == "--changed") {
        changed = true;
        --argc;
    }
    if (argc != 4 || std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: quorvel-shots OUT_DIR TIER WIDTHxHEIGHT [--changed]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string tier = argv[2];
    std::filesystem::create_directories(out);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("quorvel-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::Store::setSharedFolder(data.string());
    engine::FileUtils::getInstance().setResourceRoot(QUORVEL_BINARY_DIR "/assets");
    RandomHelper::seed(3);
    engine::SharedRandom::seed(3);

    engine::DirectorConfig config;
    config.headless = true;
    config.width = width;
    config.height = height;
    if (!director().init(config)) return 1;
    GameScreens::Register();
    GameApplication app(tier);
    if (!app.applicationDidFinishLaunching()) return 1;
    int failed = 0;
    auto shot = [&](const std::string& name) {
        const std::string stem =
            (out / (tier + "-" + std::to_string(width) + "x" + std::to_string(height) + "-" + name))
                .string();
        if (changed && !director().saveScreenshot(stem + "-changed.png", false)) ++failed;
        if (!director().saveScreenshot(stem + ".png")) ++failed;
    };
    steps(120);
    shot("bonus");
    tap(400, 136);
    steps(60);
    shot("menu");
    tap(400, 213);
    steps(60);
    shot("betlimit");
    tap(400, 60);
    steps(40);
    shot("deal");
    PlayScene* t = table();
    for (int i = 0; i < 60 * 30 && t && !t->isHumanTurnActive(); ++i) steps(1);
    steps(30);
    shot("turn");
    if (t) {
        t->effectsCards(2);
        t->playerThrowObject(0, 2, 1);
        t->UpdateHumanChips(1);
        t->getOpponent(1)->showIcon(3);
        steps(20);
        shot("effects");
    }
    director().shutdown();
    std::filesystem::remove_all(data);
    return failed == 0 ? 0 : 1;
}
