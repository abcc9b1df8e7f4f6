#include "shell/BaseGameLayer.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shell/MenuScaleItem.h"
#include "shell/Sound.h"

BaseGameLayer::BaseGameLayer() {
    setKeyboardEnabled(true);
}

BaseGameLayer::~BaseGameLayer() = default;

void BaseGameLayer::onTurnBackButtonClicked() {
    Sound::play(Sound::kBubble);
}

void BaseGameLayer::onEnter() {
    engine::Layer::onEnter();
    const engine::Director& director = engine::Director::getInstance();
    visibleSize = director.getVisibleSize();
    visibleOrigin = director.getVisibleOrigin();

    turnBackButton =
        MenuScaleItem::create("buttons/turnback-button.png",
                              [this](engine::MenuItem* sender) { turnbackButtonCallback(sender); });
    turnBackButton->setName("turnBackButton");
    const engine::Size size = turnBackButton->getContentSize();
    // The visible origin is left out on purpose: the corner of the frame.
    turnBackButton->setPosition(size.width / 2, visibleSize.height - size.height / 2);
    turnBackMenu = engine::Menu::create(turnBackButton);
    turnBackMenu->setName("turnBackMenu");
    turnBackMenu->setPosition(0, 0);
    addChild(turnBackMenu, 2);
}

void BaseGameLayer::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) onBackButtonPressed();
}

void BaseGameLayer::setTitle(const std::shared_ptr<engine::Node>& title) {
    auto strip = engine::Sprite::create("public/scenetitle-background.png");
    strip->setName("titleStrip");
    const engine::Vec2 at(visibleSize.width / 2,
                          visibleSize.height - strip->getContentSize().height / 2);
    strip->setPosition(at);
    addChild(strip, 1);
    if (!title) return;
    title->setPosition(at);
    addChild(title, 1);
}

void BaseGameLayer::turnbackButtonCallback(engine::MenuItem* /*sender*/) {
    onTurnBackButtonClicked();
}

void BaseGameLayer::showTurnBackButton() {
    if (turnBackMenu) turnBackMenu->setEnabled(true);
    if (turnBackButton) turnBackButton->setVisible(true);
}

void BaseGameLayer::hideTurnBackButton() {
    if (turnBackMenu) turnBackMenu->setEnabled(false);
    if (turnBackButton) turnBackButton->setVisible(false);
}

bool BaseGameLayer::canTurnBack() const {
    return turnBackMenu && turnBackMenu->isEnabled();
}
