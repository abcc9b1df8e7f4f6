/*
 * Builds, on first entering, a page view with one icon button for each promoted app except the
 * kSelf entry. A repeating timer and the player's swipes both turn the pages, and both move
 * currentIndex, which names the one page whose menu is enabled. The menus, page links and pages
 * are filled together and share an index, while links, icons and handlers are indexed by promotion
 * entry and still include kSelf.
 */
#include "shell/AIAManager.h"

#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/PageView.h"
#include "engine/Sprite.h"
#include "platform/Plugins.h"
#include "platform/PromotedApps.h"
#include "shell/MenuScaleItem.h"
#include "shell/Sound.h"

std::shared_ptr<AIAManager> AIAManager::create() {
    return std::make_shared<AIAManager>();
}

AIAManager::AIAManager() {
    setName("AIAManager");
    auto measure = engine::Sprite::create(PromotedApps::kSizePicture);
    // The size has to be known before onEnter, which lays out the pages and the ribbon from it.
    setContentSize(measure->getContentSize());
}

engine::Menu* AIAManager::getPageMenu(size_t page) const {
    return page < menus.size() ? menus[page].get() : nullptr;
}

void AIAManager::onEnter() {
    engine::Node::onEnter();
    // Entering again keeps the pages and the timer of the first time instead of adding a second
    // set.
    if (pageView) return;
    const engine::Size size = getContentSize();

    for (int i = 0; i < PromotedApps::kCount; ++i) {
        links.push_back(PromotedApps::link(i));
        icons.push_back(PromotedApps::icon(i));
        const std::string link = links.back();
        // The link is captured by value, so the handler does not depend on the links vector.
        handlers.push_back([link](engine::MenuItem*) {
            Sound::play(Sound::kClick);
            Plugins::openLink(link);
        });
    }

    pageView = engine::PageView::create(size);
    pageView->setName("pages");
    pageView->setPosition(0, 0);
    for (int i = 0; i < PromotedApps::kCount; ++i) {
        // From here on page and entry numbers can differ: were kSelf 2, entry 3 would be page 2.
        if (i == PromotedApps::kSelf) continue;
        auto page = engine::Node::create();
        page->setContentSize(size);
        auto button = MenuScaleItem::create(icons[i], handlers[i]);
        button->setScaleFactor(0.1f);
        button->setPosition(size.width / 2, size.height / 2);
        button->setName("icon");
        auto menu = engine::Menu::create(button);
        menu->setPosition(0, 0);
        // Every page starts disabled; only the current one is enabled after the loop, which needs
        // at least one page to exist.
        menu->setEnabled(false);
        page->addChild(menu);
        menus.push_back(menu);
        pageLinks.push_back(links[i]);
        pageView->addPage(page);
    }
    currentIndex = 0;
    pageView->setCurrentPageIndex(0);
    menus[0]->setEnabled(true);
    // A swipe of the player's turns the page too: the icon shown stays the
    // one that can be pressed.
    pageView->setPageChangedCallback([this](engine::PageView*, size_t page) {
        // A report of the page that is already current changes nothing. This covers the timer's
        // own turns, as autochangeiconCallback moves currentIndex before it scrolls.
        if (page >= menus.size() || static_cast<int>(page) == currentIndex) return;
        if (currentIndex >= 0 && currentIndex < static_cast<int>(menus.size())) {
            menus[currentIndex]->setEnabled(false);
        }
        currentIndex = static_cast<int>(page);
        menus[currentIndex]->setEnabled(true);
    });
    addChild(pageView);

    // The action belongs to this node, so a shared pointer in its callback would keep the node
    // alive through itself.
    std::weak_ptr<engine::Node> weak = weak_from_this();
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kTurnSeconds), engine::CallFunc::create([weak] {
            if (auto self = weak.lock())
                static_cast<AIAManager*>(self.get())->autochangeiconCallback();
        }))));

    auto ribbon = engine::Sprite::create("appads/ads-ribbon.png");
    ribbon->setName("ribbon");
    ribbon->setPosition(0.3f * size.width, 0.2f * size.height);
    addChild(ribbon, 1);
}

void AIAManager::autochangeiconCallback() {
    if (menus.empty() || currentIndex < 0 || currentIndex >= static_cast<int>(menus.size())) {
        return;
    }
    // The old menu must be disabled before the index moves, or its icon would stay pressable. With
    // five pages, index 3 goes to 4 and index 4 back to 0.
    menus[currentIndex]->setEnabled(false);
    currentIndex = currentIndex + 1 >= static_cast<int>(menus.size()) ? 0 : currentIndex + 1;
    pageView->scrollToPage(static_cast<size_t>(currentIndex));
    menus[currentIndex]->setEnabled(true);
}
