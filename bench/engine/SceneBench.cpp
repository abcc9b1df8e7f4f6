// Frame time of a table-sized scene on the headless software renderer: 52 card-sized
// sprites, 20 labels and 30 running actions at 800 × 480.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <filesystem>
#include <string>

#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/testing/HeadlessApp.h"

namespace {

// Heap bytes in use (nodes, actions, and the software renderer's texture pixels).
double heapKiB() {
    // mallinfo2 belongs to glibc and reports sizes as size_t, so the figure does not wrap at 2 GiB
    // as the int fields of mallinfo do.
    return static_cast<double>(mallinfo2().uordblks) / 1024.0;
}

// Draws a 70 × 96 card, pale with one red block, and saves it in the build tree, so the scene
// needs no card art. The search path is pointed at that folder, which is why the bare file name is
// enough for the sprites.
std::string makeCardPicture() {
    std::filesystem::path dir = std::filesystem::path(QUORVEL_BINARY_DIR) / "bench-assets";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "card.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 70, 96, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 250, 245, 255));
    SDL_Rect pip{8, 8, 14, 18};
    SDL_FillRect(s, &pip, SDL_MapRGBA(s->format, 200, 20, 30, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    engine::FileUtils::getInstance().setSearchPaths({dir.string()});
    return "card.png";
}

// Arg 0: cards upright as they lie in a hand or on the table, 10 of them spinning.
// Arg 1: every card turned, as in the fans of left-over cards at a hand's end.
void BM_TableFrame(benchmark::State& state) {
    bool turned = state.range(0) == 1;
    engine::testing::HeadlessApp app(800, 480);
    // The baselines are read once the app stands, so the engine's own start is not charged to the
    // scene.
    double before = heapKiB();
    int nodesBefore = engine::Node::getAliveCount();
    std::string card = makeCardPicture();
    auto felt = engine::LayerColor::create(engine::Color4B(20, 90, 50, 255));
    app.scene().addChild(felt);
    std::vector<std::shared_ptr<engine::Sprite>> cards;
    for (int i = 0; i < 52; ++i) {
        auto s = engine::Sprite::create(card);
        // Thirteen columns by four rows: card 27 falls in column 1, row 2, at (115, 280).
        s->setPosition(60 + (i % 13) * 55.0f, 80 + (i / 13) * 100.0f);
        // The angles run from 5 to 35 degrees; the added 5 keeps every seventh card from staying
        // upright.
        if (turned) s->setRotation((i % 7) * 5.0f + 5);
        felt->addChild(s, i);
        cards.push_back(s);
    }
    for (int i = 0; i < 20; ++i) {
        auto l = engine::Label::createWithTTF("Người chơi " + std::to_string(i) + ": 1.250.000$",
                                              "fonts/arial.ttf", 16);
        l->setPosition(100 + (i % 4) * 180.0f, 460 - (i / 4) * 22.0f);
        // The cards use orders 0 to 51, so 100 puts the labels above them.
        felt->addChild(l, 100);
    }
    for (int i = 0; i < 30; ++i) {
        // The second move undoes the first, so the card is back in place after each second and
        // does not drift off the window however long the loop runs.
        auto move = engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(20, 10)),
                                             engine::MoveBy::create(0.5f, engine::Vec2(-20, -10)));
        if (i % 3 == 0)
            cards[i]->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
        else if (i % 3 == 1)
            cards[i]->runAction(engine::RepeatForever::create(move));
        else
            cards[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeTo::create(0.5f, 100), engine::ScaleTo::create(0.5f, 1.2f),
                engine::FadeIn::create(0.5f))));
    }
    // Stepping before the heap is read counts what the first steps allocate as part of the scene
    // and keeps it out of the timed loop.
    app.step(2);
    double sceneKiB = heapKiB() - before;
    for (auto _ : state) {
        engine::Director::getInstance().step(1.0f / 60);
        benchmark::ClobberMemory();
    }
    // The floor is the 52 cards and 20 labels; the felt they hang from comes on top of it.
    int nodes = engine::Node::getAliveCount() - nodesBefore;
    if (nodes < 52 + 20) state.SkipWithError("scene lost nodes");
    state.counters["nodes"] = nodes;
    state.counters["heap_KiB_for_scene"] = sceneKiB;
}
BENCHMARK(BM_TableFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
