#include "shell/ScreenDirectory.h"

#include <map>
#include <utility>

#include "shell/BaseGameLayer.h"
#include "shell/OptionsLayer.h"

// The screens of the setup issue join the menu as soon as they are part of
// the build.
#if __has_include("screens/BetLimitLayer.h")
#include "screens/BetLimitLayer.h"
#define QUORVEL_HAS_BET_LIMIT 1
#endif
#if __has_include("screens/CharactersLayer.h")
#include "screens/CharactersLayer.h"
#define QUORVEL_HAS_CHARACTERS 1
#endif
#if __has_include("screens/AssetsLayer.h")
#include "screens/AssetsLayer.h"
#define QUORVEL_HAS_ASSETS 1
#endif
#if __has_include("screens/FreeChipLayer.h")
#include "screens/FreeChipLayer.h"
#define QUORVEL_HAS_FREE_CHIPS 1
#endif
#if __has_include("screens/DailyBonusLayer.h")
#include "screens/DailyBonusLayer.h"
#define QUORVEL_HAS_DAILY_BONUS 1
#endif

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
#ifdef QUORVEL_HAS_BET_LIMIT
    e.screens[ScreenDirectory::kBetLimit] = factory<BetLimitLayer>();
#endif
#ifdef QUORVEL_HAS_CHARACTERS
    e.screens[ScreenDirectory::kCharacters] = factory<CharactersLayer>();
#endif
#ifdef QUORVEL_HAS_ASSETS
    e.screens[ScreenDirectory::kAssets] = factory<AssetsLayer>();
#endif
#ifdef QUORVEL_HAS_FREE_CHIPS
    e.screens[ScreenDirectory::kFreeChips] = factory<FreeChipLayer>();
#endif
#ifdef QUORVEL_HAS_DAILY_BONUS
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
#endif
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
