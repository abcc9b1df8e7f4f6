#include "shell/OfferLayer.h"

#include <utility>

#include "engine/KeyListener.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shell/MenuScaleItem.h"
#include "shell/Sound.h"

OfferLayer::OfferLayer(std::string background, std::string offerButton)
    : backgroundName(std::move(background)), offerButtonName(std::move(offerButton)) {
    setTouchEnabled(true);
    // The popup sits on the main menu, which hears the back key after it: the
    // popup keeps the key, so one press closes the popup and does not quit.
    setKeyboardEnabled(false);
    auto keys = std::make_shared<engine::KeyListener>();
    keys->onKeyReleased = [this](engine::KeyCode key) {
        if (key != engine::KeyCode::Back) return false;
        onBackButtonPressed();
        return true;
    };
    keys->onKeyPressed = [](engine::KeyCode key) { return key == engine::KeyCode::Back; };
    addKeyListener(keys);
}

void OfferLayer::onEnter() {
    BaseGameLayer::onEnter();
    const float w = visibleSize.width;
    const float h = visibleSize.height;

    auto veil = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), w, h);
    veil->setOpacity(128);
    veil->setPosition(visibleOrigin);
    veil->setName("veil");
    addChild(veil, 0);

    auto background = engine::Sprite::create(backgroundName);
    background->setPosition(w / 2, h / 2);
    background->setName("background");
    addChild(background, 1);
    const float backgroundHeight = background->getContentSize().height;

    auto cancel = MenuScaleItem::create("mainscene/btn-huy.png",
                                        [this](engine::MenuItem* s) { cancelButtonCallback(s); });
    auto offer = MenuScaleItem::create(offerButtonName,
                                       [this](engine::MenuItem* s) { offerButtonCallback(s); });
    for (const auto& button : {cancel, offer}) {
        button->setScaleFactor(0.15f);
        const engine::Size size = button->getContentSize();
        const float side = button == cancel ? -0.6f : 0.6f;
        button->setPosition(w / 2 + side * size.width, h / 2 - backgroundHeight / 2 + size.height);
    }
    cancel->setName("cancelButton");
    offer->setName("offerButton");
    auto menu = engine::Menu::create(cancel, offer);
    menu->setPosition(0, 0);
    menu->setName("offerMenu");
    addChild(menu, 2);
}

bool OfferLayer::onTouchBegan(engine::Touch& /*touch*/) {
    // Modal: the main menu under the veil does not react while it shows.
    return isVisibleInTree();
}

void OfferLayer::onTurnBackButtonClicked() {
    BaseGameLayer::onTurnBackButtonClicked();
    hide();
}

void OfferLayer::onBackButtonPressed() {
    hide();
}

void OfferLayer::cancelButtonCallback(engine::MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    hide();
}

void OfferLayer::offerButtonCallback(engine::MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    acceptOffer();
    hide();
}

void OfferLayer::hide() {
    setVisible(false);
}
