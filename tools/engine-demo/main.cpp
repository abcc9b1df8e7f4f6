// engine-demo: a small show of the engine layer (not part of the game): sprites from
// files and from an atlas, a Vietnamese label, a menu with a scaling button, a toggle,
// a page view, particle bursts, a text field, a message box and running actions.
//
//   engine-demo                         a window (Escape quits)
//   engine-demo --headless --frames 120 --screenshot demo.png
//   engine-demo --frames 120 --screenshot demo.png   (a window that closes itself)
//
// The demo draws its own pictures into a temporary folder, so it needs no asset pack.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyListener.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/MessageBox.h"
#include "engine/PageView.h"
#include "engine/ParticleExplosion.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextField.h"

namespace {

using namespace engine;

// --- pictures drawn by hand ---------------------------------------------------------------

struct Canvas {
    // Owned by the canvas and freed in its destructor. A Canvas must not be copied, since both
    // copies would free the same surface.
    SDL_Surface* s;
    // Four bytes per pixel, which lets put write a pixel as one Uint32. The surface starts fully
    // transparent, so whatever a shape leaves out stays see-through in the PNG.
    Canvas(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(s, nullptr, 0);
    }
    ~Canvas() { SDL_FreeSurface(s); }
    // Drops points outside the canvas, so shapes may hang over its edge. It replaces the old
    // pixel, alpha included, without blending; where shapes overlap, the one drawn last wins.
    void put(int x, int y, SDL_Color c) {
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
            SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    }
    // A rounded rectangle filling the canvas, with a border.
    void roundRect(int radius, SDL_Color fill, SDL_Color border, int borderWidth) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // How far the pixel lies outside the inner rectangle that joins the four corner
                // centres, 0 within it. With radius 8 and width 70, x = 0 and x = 69 give 8, and x
                // from 8 to 61 gives 0.
                int dx = std::max({radius - x, 0, x - (s->w - 1 - radius)});
                int dy = std::max({radius - y, 0, y - (s->h - 1 - radius)});
                float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                // Cuts the corners: for radius 8 the outermost corner pixel has dx = dy = 8, a
                // distance of 11.3, and stays transparent.
                if (d > radius) continue;
                // The border is the outer ring of the shape. With radius 8 and width 2, distances
                // above 6 belong to it, which on a straight side are the pixels 0 and 1.
                bool edge = d > radius - borderWidth || x < borderWidth || y < borderWidth ||
                            x >= s->w - borderWidth || y >= s->h - borderWidth;
                put(x, y, edge ? border : fill);
            }
    }
    void disc(int cx, int cy, int r, SDL_Color c, bool soft) {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                float d = std::sqrt(static_cast<float>((x - cx) * (x - cx) + (y - cy) * (y - cy)));
                if (d > r) continue;
                SDL_Color k = c;
                // Alpha falls in a straight line from the full value in the centre to 0 at the
                // rim. With r = 12 and alpha 255, a pixel at distance 6 gets 127.
                if (soft) k.a = static_cast<Uint8>(c.a * (1 - d / r));
                put(x, y, k);
            }
    }
    void diamond(int cx, int cy, int r, SDL_Color c) {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (std::abs(x - cx) * 3 / 4 + std::abs(y - cy) <= r) put(x, y, c);
    }
    bool save(const std::string& path) { return IMG_SavePNG(s, path.c_str()) == 0; }
};

// Each canvas lives in its own block, so its surface is freed before the next is made. The results
// are joined with &=, which doesn't short-circuit: after a failed save the other pictures are
// still tried, and the function returns false at the end.
bool writePictures(const std::string& dir) {
    bool ok = true;
    {
        Canvas card(70, 96);
        card.roundRect(8, {252, 250, 244, 255}, {60, 60, 60, 255}, 2);
        card.diamond(35, 52, 18, {200, 30, 40, 255});
        card.diamond(14, 16, 7, {200, 30, 40, 255});
        ok &= card.save(dir + "/card.png");
    }
    {
        Canvas back(70, 96);
        back.roundRect(8, {30, 60, 150, 255}, {240, 240, 240, 255}, 4);
        // Radii 30, 25, 20, 15, 10 and 5, from large to small, because each disc overwrites what
        // lies beneath it. The red part rises from 40 to 190 towards the middle.
        for (int i = 0; i < 6; ++i)
            back.disc(35, 48, 30 - 5 * i, {static_cast<Uint8>(40 + 30 * i), 90, 190, 255}, false);
        ok &= back.save(dir + "/card-back.png");
    }
    {
        Canvas button(160, 56);
        button.roundRect(26, {222, 170, 40, 255}, {120, 70, 10, 255}, 3);
        ok &= button.save(dir + "/button.png");
    }
    // Draws the same switch twice; the knob sits at x = 70 when on and at x = 20 when off.
    for (int on = 0; on < 2; ++on) {
        Canvas sw(90, 40);
        sw.roundRect(19, on ? SDL_Color{60, 180, 75, 255} : SDL_Color{120, 120, 120, 255},
                     {30, 30, 30, 255}, 2);
        sw.disc(on ? 70 : 20, 20, 15, {250, 250, 250, 255}, false);
        ok &= sw.save(dir + (on ? "/switch-on.png" : "/switch-off.png"));
    }
    {
        Canvas field(48, 48);
        field.roundRect(12, {10, 30, 20, 230}, {222, 170, 40, 255}, 3);
        ok &= field.save(dir + "/field.png");
    }
    {
        Canvas spark(24, 24);
        spark.disc(12, 12, 12, {255, 230, 120, 255}, true);
        ok &= spark.save(dir + "/spark.png");
    }
    {
        // An atlas: a chip (upright) and a coin stored turned clockwise.
        Canvas atlas(128, 64);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                // 23.5 is the middle of the pixels 0 to 47, so the chip comes out symmetric: red
                // up to distance 16, then a light ring up to 24.
                float d = std::hypot(x - 23.5f, y - 23.5f);
                if (d < 24)
                    atlas.put(x, y,
                              d < 16 ? SDL_Color{200, 30, 40, 255} : SDL_Color{245, 245, 245, 255});
            }
        // The coin: 60 wide, 30 high upright, stored as 30 × 60 at (64, 0).
        for (int v = 0; v < 30; ++v)
            for (int u = 0; u < 60; ++u) {
                // u and v are the coin's upright coordinates. Its two halves differ in colour, so
                // a wrong turn would show on screen.
                SDL_Color c = u < 30 ? SDL_Color{230, 190, 40, 255} : SDL_Color{150, 110, 20, 255};
                // The clockwise turn sends upright (u, v) to (29 - v, u). The upright top left
                // corner lands at (93, 0), the top right of the stored area, and the lighter left
                // half becomes the upper half.
                atlas.put(64 + (29 - v), u, c);
            }
        ok &= atlas.save(dir + "/demo-atlas.png");
        std::ofstream plist(dir + "/demo-atlas.plist");
        // The frame of bar.png gives the upright 60 by 30, although the pixels fill 30 by 60; the
        // rotated flag tells the reader to swap. Nothing is trimmed here, so the offsets are 0 and
        // sourceSize equals the frame size.
        plist << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
<key>chip.png</key><dict><key>frame</key><string>{{0,0},{48,48}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{48,48}</string></dict>
<key>bar.png</key><dict><key>frame</key><string>{{64,0},{60,30}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><true/><key>sourceSize</key><string>{60,30}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>demo-atlas.png</string></dict>
</dict></plist>)";
        ok &= static_cast<bool>(plist);
    }
    return ok;
}

// --- a scaling button, as the game's buttons behave ---------------------------------------

class ScaleButton : public MenuItem {
public:
    // The item takes its size from the picture, which is a child placed at its centre. The
    // animations scale that child and not the item itself.
    ScaleButton(const std::string& file, MenuCallback cb) : MenuItem(std::move(cb)) {
        picture = Sprite::create(file);
        setContentSize(picture->getContentSize());
        picture->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(picture);
    }
    void selected() override {
        // Clears an animation that is still running, so that two scalings don't pull at the
        // picture at once.
        picture->stopAllActions();
        // The base class is told only when the bounce is over, 0.2 seconds after the press.
        picture->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f),
                                            ScaleTo::create(0.1f, 1.0f),
                                            CallFunc::create([this] { MenuItem::selected(); })));
    }
    void activate() override {
        // MenuItem::activate is the last step, so it follows the animation by 0.1 + 0.075 + 0.05 +
        // 0.025 = 0.25 seconds. The lambda holds a plain this, because the picture belongs to the
        // button and a shared pointer here would make the button keep itself alive.
        picture->runAction(
            Sequence::create(ScaleTo::create(0.1f, 0.75f), ScaleTo::create(0.075f, 1.0f),
                             ScaleTo::create(0.05f, 1.075f), ScaleTo::create(0.025f, 1.0f),
                             CallFunc::create([this] { MenuItem::activate(); })));
    }

private:
    std::shared_ptr<Sprite> picture;
};

// --- the scene --------------------------------------------------------------------------------

class DemoLayer : public Layer {
public:
    // Builds the whole scene from the visible size. Nothing here looks for nodes of an earlier
    // entry, so entering the same layer twice would add them all a second time.
    void onEnter() override {
        Layer::onEnter();
        Size vs = Director::getInstance().getVisibleSize();
        float w = vs.width, h = vs.height;

        addChild(LayerColor::create(Color4B(18, 92, 54, 255)), -1);

        auto title =
            Label::createWithTTF("Bạn chỉ được chọn tối đa 3 nhân vật!", "fonts/arial.ttf", 26);
        title->setTextColor(Color4B(255, 222, 90, 255));
        title->enableOutline(Color4B(40, 20, 0, 255), 2);
        title->setPosition(w / 2, h - 30);
        addChild(title, 5);

        // A hand of cards, waving one after the other.
        for (int i = 0; i < 7; ++i) {
            auto card = Sprite::create("card.png");
            card->setPosition(w / 2 - 120 + i * 40.0f, 70);
            addChild(card, 10 + i);
            // The two waits add up to 1.2 seconds for each card, so all cards share a round of 1.5
            // seconds and the wave keeps its shape. Card 3 waits 0.3, moves for 0.3 and waits 0.9.
            // The two moves cancel out, so a card doesn't drift.
            card->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(0.1f * i), MoveBy::create(0.15f, Vec2(0, 25)),
                MoveBy::create(0.15f, Vec2(0, -25)), DelayTime::create(1.2f - 0.1f * i))));
        }
        // A dealt card: a Bézier throw with a spin, again and again.
        auto thrown = Sprite::create("card-back.png");
        thrown->setPosition(90, 120);
        addChild(thrown, 20);
        // The middle point works out to (285, 410), above both the start at height 120 and the end
        // at height 300, which bends the path into an arch. The first point equals the card's
        // starting position.
        BezierConfig arc{Vec2(90, 120), Vec2(90 + 0.75f * 260, 120 + 0.5f * 180 + 200),
                         Vec2(350, 300)};
        // Place returns the card to its start after the pause. Without it the next round would set
        // out from (350, 300), where the last throw ended. One round takes 2 seconds.
        thrown->runAction(RepeatForever::create(Sequence::create(
            Spawn::create(BezierTo::create(1.5f, arc), RotateBy::create(1.5f, 300)),
            DelayTime::create(0.5f), Place::create(Vec2(90, 120)))));
        // A card turning about its vertical axis, and a tinted, fading one.
        auto spinner = Sprite::create("card.png");
        spinner->setPosition(90, 300);
        addChild(spinner, 20);
        spinner->runAction(RepeatForever::create(RotateBy::createAboutY(4, 360)));
        auto tinted = Sprite::create("card.png");
        tinted->setPosition(170, 300);
        addChild(tinted, 20);
        // The steps end at full opacity and white, the state in which the sprite began, so the
        // repeat has no visible jump.
        tinted->runAction(RepeatForever::create(
            Sequence::create(TintTo::create(0.8f, 120, 160, 255), FadeTo::create(0.6f, 90),
                             FadeIn::create(0.6f), TintTo::create(0.8f, 255, 255, 255))));
        // Atlas frames, one stored turned.
        auto chip = Sprite::createWithSpriteFrameName("chip.png");
        chip->setPosition(250, 300);
        addChild(chip, 20);
        chip->runAction(RepeatForever::create(RotateBy::create(2, 360)));
        auto bar = Sprite::createWithSpriteFrameName("bar.png");
        bar->setPosition(250, 240);
        addChild(bar, 20);

        // The menu: a scaling button and a toggle.
        auto burstButton = std::make_shared<ScaleButton>("button.png", [this](MenuItem*) {
            Audio::getInstance().playEffect("click.wav");
            burst();
            // Counts before testing, so the box appears on the third press, the sixth and so on.
            if (++presses % 3 == 0)
                MessageBox::show("Bạn vừa nhấn nút ba lần. Nhấn OK để đóng.", "THÔNG BÁO");
        });
        burstButton->setPosition(w - 140, 150);
        auto label = Label::createWithTTF("BẮN PHÁO", "fonts/arial.ttf", 20);
        label->setTextColor(Color4B(60, 30, 0, 255));
        label->setPosition(burstButton->getContentSize().width / 2,
                           burstButton->getContentSize().height / 2);
        // Added to the button and not to its picture, so the text keeps its size while the picture
        // bounces; order 1 puts it in front.
        burstButton->addChild(label, 1);
        // Both items use the same two pictures in opposite order. Their own callbacks are null
        // because the toggle's callback handles the change for both.
        auto on = MenuItemSprite::create(Sprite::create("switch-on.png"),
                                         Sprite::create("switch-off.png"), nullptr);
        auto off = MenuItemSprite::create(Sprite::create("switch-off.png"),
                                          Sprite::create("switch-on.png"), nullptr);
        soundLabel = Label::createWithTTF("Âm thanh: bật", "fonts/arial.ttf", 16);
        // Anchored at its right edge, so a text of another width grows to the left, away from the
        // switch beside it.
        soundLabel->setAnchorPoint(Vec2(1, 0.5f));
        soundLabel->setPosition(w - 110, 70);
        addChild(soundLabel, 5);
        auto toggle = MenuItemToggle::createWithCallback(
            [this](MenuItem* sender) {
                // Index 0 is the first item of the list passed below, the one for sound on. This
                // test and the order of that list must change together.
                bool soundOn = static_cast<MenuItemToggle*>(sender)->getSelectedIndex() == 0;
                Audio::getInstance().setEnabled(soundOn);
                soundLabel->setString(soundOn ? "Âm thanh: bật" : "Âm thanh: tắt");
            },
            {on, off});
        toggle->setPosition(w - 60, 70);
        addChild(Menu::create(burstButton, toggle), 30);

        // A page view that turns by itself every two seconds (and by swiping).
        auto pages = PageView::create(Size(300, 140));
        pages->setPosition(w - 330, h - 220);
        Color4B shades[3] = {Color4B(120, 30, 40, 255), Color4B(30, 60, 130, 255),
                             Color4B(90, 60, 20, 255)};
        const char* names[3] = {"Trang một", "Trang hai", "Trang ba"};
        for (int i = 0; i < 3; ++i) {
            auto page = LayerColor::create(shades[i], 300, 140);
            auto text = Label::createWithTTF(names[i], "fonts/arial.ttf", 24);
            text->setPosition(150, 70);
            page->addChild(text);
            pages->addPage(page);
        }
        addChild(pages, 5);
        // The timer borrows the page view, which the layer keeps alive as its child. Code that
        // removes the pages must also stop the "turn-page" timer.
        PageView* raw = pages.get();
        schedule(
            [raw](float) {
                // The modulo leads from the last page back to the first: (2 + 1) % 3 = 0. It needs
                // at least one page, and three were added above.
                raw->scrollToPage((raw->getCurrentPageIndex() + 1) % raw->getPageCount());
            },
            2.0f, "turn-page");

        // A name field.
        auto field = TextField::create(Size(180, 34), "fonts/arial.ttf", 16);
        field->setPlaceholder("Tên của bạn");
        field->setMaxLength(8);
        field->setBackgroundImage("field.png");
        field->setPosition(w - 140, 220);
        addChild(field, 30);

        schedule([this](float) { burst(); }, 1.5f, "bursts");
        // A first burst on entry, apart from the timed ones.
        burst();

        // Escape leaves the demo (after closing a message box, which takes it first).
        setKeyboardEnabled(true);
    }

    void onKeyReleased(KeyCode key) override {
        // Asks the director to stop and doesn't exit the process, so main can still shut the
        // engine down.
        if (key == KeyCode::Back) Director::getInstance().end();
    }

private:
    // Called from onEnter, from the timer and from the button, so several bursts can be alive at
    // the same time, each with its own node.
    void burst() {
        Size vs = Director::getInstance().getVisibleSize();
        auto p = ParticleExplosion::create(40);
        p->setTexture("spark.png");
        p->setSpeed(200);
        // The variation is applied either way, so speeds range from 50 to 350.
        p->setSpeedVar(150);
        p->setGravity(Vec2(0, -125));
        p->setStartColor(Color4F(1, 1, 1, 1));
        p->setEndColor(Color4F(1, 1, 1, 1));
        p->setStartSize(18);
        // Nobody keeps a pointer to the node, so it has to remove itself; otherwise each burst
        // would leave a dead node in the layer.
        p->setAutoRemoveOnFinish(true);
        p->setPosition(vs.width / 2 + 60, vs.height / 2 + 20);
        addChild(p, 40);
    }

    // A member, because the toggle's callback changes the text long after onEnter has returned.
    std::shared_ptr<Label> soundLabel;
    int presses = 0;
};

struct Options {
    bool headless = false;
    // A negative value means that none was given: a window then stays open until it is closed, and
    // a headless run falls back to 120 frames.
    int frames = -1;
    std::string screenshot;
    // The size asked of the director for its window. The design size stays 800 by 480 whatever is
    // given here.
    int width = 800;
    int height = 480;
};

// Serves both modes of main: the window loop gets the object through run, while the headless path
// calls applicationDidFinishLaunching itself and steps the director.
class DemoApp : public Application {
public:
    explicit DemoApp(const Options& o) : options(o) {}
    bool applicationDidFinishLaunching() override {
        Director& d = Director::getInstance();
        // The width of 800 is kept and the visible height follows the shape of the window, which
        // is why DemoLayer asks for the visible size.
        d.setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
        // Must come before the scene runs, since DemoLayer creates the chip and the bar by frame
        // name. The file is found through the search path that main has set.
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("demo-atlas.plist");
        auto scene = Scene::create();
        scene->addChild(std::make_shared<DemoLayer>());
        if (options.frames >= 0) {
            // A window that shows a number of frames, saves a picture and closes.
            auto counter = std::make_shared<int>(0);
            // A copy for the lambda, which then doesn't depend on the lifetime of the app object.
            Options o = options;
            scene->schedule(
                [counter, o](float) {
                    // The count lies behind a shared pointer because a lambda that is not mutable
                    // can't change its own captures. With 120 frames the first 119 calls return
                    // here and the next one saves and ends; with 0 the first call already does.
                    if (++*counter < o.frames) return;
                    if (!o.screenshot.empty()) Director::getInstance().saveScreenshot(o.screenshot);
                    Director::getInstance().end();
                },
                0, "frames");
        }
        d.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance().stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance().startAnimation(); }

private:
    Options options;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the value that follows an option and moves i past it, so the loop doesn't read it
        // as an option. At the end of the list it gives an empty string, which atoi turns into 0
        // for --frames.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--headless")
            options.headless = true;
        else if (a == "--frames")
            options.frames = std::atoi(next().c_str());
        else if (a == "--screenshot")
            options.screenshot = next();
        else if (a == "--size") {
            std::string s = next();
            // Fields that don't match keep their defaults: "640" alone sets the width and leaves
            // the height at 480.
            std::sscanf(s.c_str(), "%dx%d", &options.width, &options.height);
        } else {
            std::fprintf(
                stderr,
                "usage: engine-demo [--headless] [--frames N] [--screenshot FILE] [--size WxH]\n");
            return 2;
        }
    }
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "quorvel-engine-demo";
    std::error_code ec;
    // The error code form doesn't throw, and its result is not read: if the folder can't be made,
    // the saves in writePictures fail and the program ends there.
    std::filesystem::create_directories(dir, ec);
    if (!writePictures(dir.string())) {
        std::fprintf(stderr, "engine-demo: cannot write its pictures to %s\n", dir.c_str());
        return 1;
    }
    // The scene names its pictures without a folder, so this must be set before the scene is
    // built.
    FileUtils::getInstance().setSearchPaths({dir.string()});

    DirectorConfig config;
    config.title = "Quorvel engine demo";
    config.headless = options.headless;
    config.width = options.width;
    config.height = options.height;
    Director& director = Director::getInstance();
    if (!director.init(config)) {
        if (director.initFoundNoDisplay())
            std::fprintf(stderr, "engine-demo: no display available; try --headless\n");
        return 1;
    }
    DemoApp app(options);
    int code = 0;
    if (options.headless) {
        // There is no window loop in this mode, so the launch step is called by hand.
        if (!app.applicationDidFinishLaunching()) return 1;
        int frames = options.frames >= 0 ? options.frames : 120;
        // A fixed step makes the run independent of the clock: 120 frames are 2 seconds of scene
        // time, however long they take to draw.
        for (int i = 0; i < frames; ++i) director.step(1.0f / 60);
        // A failed screenshot changes the exit status but doesn't skip the shutdown below.
        if (!options.screenshot.empty() && !director.saveScreenshot(options.screenshot)) code = 1;
    } else {
        code = director.run(app);
    }
    director.shutdown();
    return code;
}
