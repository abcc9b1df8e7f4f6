// The cross-promotion widget of the main menu: one icon of the maker's other
// apps at a time, turning to the next every 8 seconds; pressing the icon
// opens that app's link. Runs on its own once entered.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Menu;
class MenuItem;
class PageView;
}  // namespace engine

class AIAManager : public engine::Node {
public:
    static constexpr float kTurnSeconds = 8.0f;

    static std::shared_ptr<AIAManager> create();
    // Measures the widget: the size of the promotion set's size picture.
    AIAManager();

    // Builds the five pages and starts turning them (once).
    void onEnter() override;
    // Disables the shown page's menu, shows the next page (after the last,
    // the first) and enables its menu; nothing before the pages exist.
    void autochangeiconCallback();

    int getCurrentIndex() const { return currentIndex; }
    size_t getPageCount() const { return menus.size(); }
    engine::PageView* getPageView() const { return pageView.get(); }
    engine::Menu* getPageMenu(size_t page) const;
    // The link behind each page, in page order.
    const std::vector<std::string>& getPageLinks() const { return pageLinks; }

private:
    std::vector<std::string> links;
    std::vector<std::string> icons;
    std::vector<std::function<void(engine::MenuItem*)>> handlers;
    std::vector<std::shared_ptr<engine::Menu>> menus;
    std::vector<std::string> pageLinks;
    std::shared_ptr<engine::PageView> pageView;
    int currentIndex = 0;
};
