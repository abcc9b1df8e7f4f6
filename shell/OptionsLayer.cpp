#include "shell/OptionsLayer.h"

#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemToggle.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"
#include "engine/store/Catalogue.h"
#include "engine/store/Store.h"
#include "platform/StoreHelper.h"
#include "profile/Settings.h"
#include "shell/AidSettingsPanel.h"
#include "shell/LanguageChoice.h"
#include "shell/LayerManager.h"
#include "shell/Sound.h"

namespace {

const char* const kPlayOnLeftKey = "playbuttononleft";
const char* const kSoundKey = "sound_state";
const char* const kNameKey = "bluetooth_displayname";

}  // namespace

OptionsLayer::OptionsLayer() {
    setName("OptionsLayer");
}

OptionsLayer::~OptionsLayer() {
    if (nameField) nameField->setDelegate(nullptr);
}

void OptionsLayer::onEnter() {
    BaseGameLayer::onEnter();
    const float w = visibleSize.width;
    const float h = visibleSize.height;

    auto avatar = engine::Sprite::create("options/setting-avatar.png");
    avatar->setPosition(0.18f * w, 0.7f * h);
    addChild(avatar, 1);
    auto textBackground = engine::Sprite::create("options/text-background.png");
    textBackground->setPosition(0.4f * w, 0.7f * h);
    addChild(textBackground, 1);

    auto measure = engine::Sprite::create("options/textbox-size.png");
    nameField = engine::TextField::create(measure->getContentSize(), "fonts/arial.ttf", 14);
    nameField->setName("nameField");
    nameField->setBackgroundImage("options/textbox-size.png");
    nameField->setPosition(0.4f * w, 0.7f * h);
    nameField->setFontColor(engine::Color3B::white());
    nameField->setMaxLength(kNameLength);
    nameField->setPlaceholder(Settings::BlueToothDisplayName);
    nameField->setDelegate(this);
    addChild(nameField, 1);

    auto playSide = engine::Sprite::create("options/setting-play-left.png");
    playSide->setAnchorPoint(engine::Vec2(0, 0.5f));
    playSide->setPosition(0.15f * w, 0.5f * h);
    addChild(playSide, 1);
    auto sound = engine::Sprite::create("options/setting-sound.png");
    sound->setAnchorPoint(engine::Vec2(0, 0.5f));
    sound->setPosition(0.15f * w, 0.35f * h);
    addChild(sound, 1);

    auto leftSwitch =
        AidSettingsPanel::OnOffSwitch([this](engine::MenuItem* s) { onleftButtonCallback(s); });
    leftSwitch->setName("playSideSwitch");
    leftSwitch->setPosition(0.85f * w, 0.5f * h);
    if (!engine::Store::shared().getBool(kPlayOnLeftKey, true)) leftSwitch->setSelectedIndex(1);
    auto soundSwitch =
        AidSettingsPanel::OnOffSwitch([this](engine::MenuItem* s) { soundButtonCallback(s); });
    soundSwitch->setName("soundSwitch");
    soundSwitch->setPosition(0.85f * w, 0.35f * h);
    if (!Settings::IsSoundEnable) soundSwitch->setSelectedIndex(1);
    // The language: its own name; pressed, the next language of the pack.
    auto languageLabel = engine::Label::createWithTTF(Tr("Ngôn ngữ"), "fonts/arial.ttf", 18);
    languageLabel->setName("languageLabel");
    languageLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    languageLabel->setPosition(0.6f * w, 0.7f * h);
    addChild(languageLabel, 1);
    auto languageButton = LanguageChoice::button(
        engine::Catalogue::nativeName(engine::Catalogue::language()), 96, 26, [] {
            Sound::play(Sound::kClick);
            LanguageChoice::choose(LanguageChoice::next());
        });
    languageButton->setName("languageButton");
    languageButton->setPosition(0.85f * w, 0.7f * h);

    auto menu = engine::Menu::create(leftSwitch, soundSwitch, languageButton);
    menu->setName("switches");
    menu->setPosition(0, 0);
    addChild(menu, 1);

    // The table's aids, in the free band under the sound switch.
    auto aids = AidSettingsPanel::create(0.8f * w, 0.27f * h, nullptr);
    aids->setName("aidSettings");
    aids->setPosition(0.1f * w, 0.03f * h);
    addChild(aids, 1);

    setTitle(engine::Sprite::create("options/options-title.png"));
    StoreHelper::sharedStoreHelper()->GALogScene("Android - Options Layer");
}

void OptionsLayer::onleftButtonCallback(engine::MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    engine::Store& store = engine::Store::shared();
    store.setBool(kPlayOnLeftKey, !store.getBool(kPlayOnLeftKey, true));
    store.flush();
}

void OptionsLayer::soundButtonCallback(engine::MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    Settings::IsSoundEnable = !Settings::IsSoundEnable;
    engine::Store& store = engine::Store::shared();
    store.setBool(kSoundKey, Settings::IsSoundEnable);
    store.flush();
    // Turned on: the device and the effects come in ahead of the next sound.
    if (Settings::IsSoundEnable) engine::Audio::getInstance().prepare("sounds");
}

void OptionsLayer::editBoxEditingDidEnd(engine::TextField* field) {
    if (!field) return;
    Settings::BlueToothDisplayName = field->getText();
    engine::Store& store = engine::Store::shared();
    store.setString(kNameKey, Settings::BlueToothDisplayName);
    store.flush();
}

void OptionsLayer::onTurnBackButtonClicked() {
    BaseGameLayer::onTurnBackButtonClicked();
    leave();
}

void OptionsLayer::onBackButtonPressed() {
    leave();
}

void OptionsLayer::leave() {
    if (nameField) {
        // Removing the field ends its editing, which stores a name being typed.
        nameField->removeFromParent(true);
        nameField->setDelegate(nullptr);
        nameField.reset();
    }
    if (LayerManager* manager = LayerManager::sharedLayerManager()) manager->GoBack();
}
