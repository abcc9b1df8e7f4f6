#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextureCache.h"
#include "tests/table/TableFixture.h"

namespace {

// The screens before the table ask for its pictures ahead, so that building the table
// and its first frames decode none on the frame's own thread. Without threads (the
// browser's way) the asked-for pictures are decoded and made into textures one between
// frames; here all of them before the table opens.
class PlaySceneEntryTest : public TableFixture {
protected:
    const char* tier() const override { return "large"; }
    int frameWidth() const override { return 1920; }
    int frameHeight() const override { return 1080; }
    void TearDown() override {
        engine::TextureCache::setDecodesAhead(threads);
        TableFixture::TearDown();
    }
    const bool threads = engine::TextureCache::decodesAhead();
};

// A seat's name plate is the one picture the table cannot know before it is built:
// the seats' characters are drawn then.
bool namePlate(const std::string& name) {
    return name.rfind("characterscene/name-", 0) == 0;
}

}  // namespace

TEST_F(PlaySceneEntryTest, TheTablesPicturesAreInHandBeforeItOpens) {
    // The backdrop under every screen is up before.
    app->step();
    for (int players : {4, 2}) {
        SCOPED_TRACE(players);
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        engine::TextureCache::setDecodesAhead(false);
        GameApplication::PrefetchTablePictures();
        while (cache.decodeQueued() || cache.uploadReady()) {
        }
        cache.clearDecodedOnDemand();
        open(players);
        dealt();
        app->step(3);
        std::vector<std::string> decoded;
        for (const std::string& name : cache.decodedOnDemand())
            if (!namePlate(name)) decoded.push_back(name);
        EXPECT_EQ(decoded, std::vector<std::string>{});
        manager().GoBack();
        table = nullptr;
        app->step();
    }
}
