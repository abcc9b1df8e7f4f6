#include "shell/ScreenDirectory.h"

#include <map>
#include <utility>

#include "shell/BaseGameLayer.h"

namespace {

struct Entries {
    std::map<std::string, ScreenDirectory::Factory> screens;
    ScreenDirectory::BonusFactory bonus;
};

Entries& entries() {
    static Entries table;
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
    entries() = Entries();
}
