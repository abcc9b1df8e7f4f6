#include "shell/LayerManager.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/store/Store.h"
#include "profile/Settings.h"
#include "shell/BaseGameLayer.h"
#include "shell/LanguageChoice.h"
#include "shell/StateReport.h"

LayerManager* LayerManager::_instance = nullptr;

std::shared_ptr<engine::Scene> LayerManager::getCustomScene() {
    auto scene = engine::Scene::create();
    auto manager = std::make_shared<LayerManager>();
    if (manager->init()) {
        _instance = manager.get();
        scene->addChild(manager);
    } else {
        _instance = nullptr;
    }
    return scene;
}

LayerManager* LayerManager::sharedLayerManager() {
    return _instance;
}

LayerManager::~LayerManager() {
    if (_instance == this) _instance = nullptr;
}

bool LayerManager::init() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    if (visible.width <= 0 || visible.height <= 0) return false;
    setName("LayerManager");

    if (static_cast<unsigned>(Settings::SelectedBackgroundIndex) > 3u) {
        Settings::SelectedBackgroundIndex = 0;
    }
    // The table, its pattern and the dark theme lie under every screen and seldom
    // change: drawn as one picture, copied each frame instead of blended tile by tile.
    backdrop = engine::Node::create();
    backdrop->setName("backdrop");
    backdrop->setDrawnAsOnePicture(true);
    addChild(backdrop, 1);
    UpdateBackground(Settings::SelectedBackgroundIndex);

    // The flower pattern: enough whole tiles to cover the visible area, centred.
    const char* const tileName = "background-flower-unit.png";
    auto measure = engine::Sprite::createWithSpriteFrameName(tileName);
    const engine::Size tile = measure->getContentSize();
    patternLayer = engine::Layer::create();
    patternLayer->setName("pattern");
    if (tile.width > 0 && tile.height > 0) {
        const int cols = static_cast<int>(visible.width / tile.width + 1);
        const int rows = static_cast<int>(visible.height / tile.height + 1);
        patternLayer->setContentSize(engine::Size(cols * tile.width, rows * tile.height));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                auto piece = engine::Sprite::createWithSpriteFrameName(tileName);
                piece->setPosition(tile.width * (c + 0.5f), tile.height * (r + 0.5f));
                patternLayer->addChild(piece, 1);
            }
        }
    } else {
        patternLayer->setContentSize(engine::Size());
    }
    patternLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    patternLayer->setIgnoreAnchorPointForPosition(false);
    patternLayer->setPosition(visible.width / 2, visible.height / 2);
    backdrop->addChild(patternLayer, 2);

    auto theme =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visible.width, visible.height);
    theme->setOpacity(100);
    theme->setName("theme");
    theme->setVisible(engine::Store::shared().getBool("selected_theme", false));
    themeLayer = theme.get();
    backdrop->addChild(theme, 2);

    scheduleUpdate();
    return true;
}

void LayerManager::update(float dt) {
    engine::Layer::update(dt);
    if (const BaseGameLayer* top = currentLayer()) StateReport::set("screen", top->getName());
    retired.clear();
    if (rebuildPending) rebuild();
}

void LayerManager::rebuild() {
    rebuildPending = false;
    UpdateBackground(Settings::SelectedBackgroundIndex);
    LanguageChoice::setRebuilding(true);
    // A copy: a screen's entry may push a popup onto the stack.
    const std::vector<std::shared_ptr<BaseGameLayer>> stack = layers;
    for (const std::shared_ptr<BaseGameLayer>& layer : stack) {
        const bool shown = layer->isVisible();
        layer->onExit();
        layer->stopAllActions();
        layer->removeAllChildren(true);
        layer->onEnter();
        layer->setVisible(shown);
    }
    LanguageChoice::setRebuilding(false);
}

void LayerManager::UpdateBackground(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "background-%d.png", index);
    if (backgroundSprite) {
        backdrop->removeChild(backgroundSprite.get(), true);
        backgroundSprite.reset();
    }
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    backgroundSprite = engine::Sprite::createWithSpriteFrameName(name);
    backgroundSprite->setName("background");
    backgroundSprite->setPosition(visible.width / 2 + origin.x, visible.height / 2 + origin.y);
    const engine::Size picture = backgroundSprite->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        backgroundSprite->setScale(visible.width / picture.width, visible.height / picture.height);
    }
    backdrop->addChild(backgroundSprite, 1);
}

BaseGameLayer* LayerManager::currentLayer() const {
    return layers.empty() ? nullptr : layers.back().get();
}

void LayerManager::AddLayer(std::shared_ptr<BaseGameLayer> layer, bool hideCurrent) {
    if (!layer) return;
    if (!layers.empty()) {
        BaseGameLayer* top = layers.back().get();
        if (hideCurrent) {
            top->setVisible(false);
            top->setKeyboardEnabled(false);
        }
        top->setSwallowsTouches(false);
    }
    layers.push_back(layer);
    addChild(layer, 2);
    currentIndex = static_cast<int>(layers.size()) - 1;
    Settings::Saved();
    // Shown once its pictures, labels and copies are ready, the screen below meanwhile.
    engine::Director::getInstance().showWhenPrepared();
}

bool LayerManager::GoBack() {
    if (!layers.empty()) {
        std::shared_ptr<BaseGameLayer> top = std::move(layers.back());
        layers.pop_back();
        removeChild(top.get(), true);
        // Destroyed at the next frame, not now: GoBack usually runs inside one
        // of that screen's own button handlers.
        retired.push_back(std::move(top));
        --currentIndex;
        if (!layers.empty()) {
            BaseGameLayer* below = layers.back().get();
            below->setVisible(true);
            below->setTouchEnabled(true);
            below->setKeyboardEnabled(true);
        }
    }
    Settings::Saved();
    return true;
}

void LayerManager::ReplaceLayer(std::shared_ptr<BaseGameLayer> layer) {
    GoBack();
    AddLayer(std::move(layer), false);
}
