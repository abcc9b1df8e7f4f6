#include "shell/ScreenDirectory.h"

#include <map>
#include <utility>

#include "shell/BaseGameLayer.h"
#include "shell/OptionsLayer.h"

#include "screens/AssetsLayer.h"
#include "screens/BetLimitLayer.h"
#include "screens/CharactersLayer.h"
#include "screens/DailyBonusLayer.h"
#include "screens/FreeChipLayer.h"

namespace {

struct Entries {
    std::map<std::string, ScreenDirectory::Factory> screens;
    ScreenDirectory::BonusFactory bonus;
};

template <class T>
ScreenDirectory::Factory factory() {
    return [] { return std::static_pointer_cast<BaseGameLayer>(std::make_shared<T>()); };
}

Entries built() {
    Entries e;
    e.screens[ScreenDirectory::kOptions] = factory<OptionsLayer>();
    e.screens[ScreenDirectory::kBetLimit] = factory<BetLimitLayer>();
    e.screens[ScreenDirectory::kCharacters] = factory<CharactersLayer>();
    e.screens[ScreenDirectory::kAssets] = factory<AssetsLayer>();
    e.screens[ScreenDirectory::kFreeChips] = factory<FreeChipLayer>();
    e.bonus = [](std::function<void()> close) {
        auto layer = std::make_shared<DailyBonusLayer>([close](auto*) {
            if (close) close();
        });
        ScreenDirectory::BonusPopup popup;
        popup.layer = layer;
        DailyBonusLayer* raw = layer.get();
        popup.bonusChips = [raw] { return raw->getBonusChips(); };
        popup.bonusTime = [raw] { return raw->getBonusTime(); };
        return popup;
    };
    return e;
}

Entries& entries() {
    static Entries table = built();
    return table;
}

}  // namespace

std::shared_ptr<BaseGameLayer> ScreenDirectory::create(const std::string& name) {
    auto found = entries().screens.find(name);
    if (found == entries().screens.end() || !found->second) return nullptr;
    return found->second();
}

void ScreenDirectory::add(const std::string& name, Factory factory) {
    entries().screens[name] = std::move(factory);
}

bool ScreenDirectory::has(const std::string& name) {
    auto found = entries().screens.find(name);
    return found != entries().screens.end() && found->second;
}

ScreenDirectory::BonusPopup ScreenDirectory::createBonus(std::function<void()> close) {
    if (!entries().bonus) return BonusPopup();
    return entries().bonus(std::move(close));
}

void ScreenDirectory::setBonus(BonusFactory factory) {
    entries().bonus = std::move(factory);
}

void ScreenDirectory::reset() {
    entries() = built();
}
