// A horizontally paged view: pages side by side, one shown at a time, swiped sideways
// or scrolled to by index. Draws only inside its own box. No SDL.
//
// A swipe that starts on a button of a page scrolls once it has moved more than a few
// points sideways; the button then sees the touch cancelled and does not fire.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Layer.h"

namespace engine {

class TouchListener;

class PageView : public Layer {
public:
    // content size: the view's size; each page is shown in that box.
    static std::shared_ptr<PageView> create(const Size& size);
    explicit PageView(const Size& size);

    void addPage(std::shared_ptr<Node> page);
    // At index (at the end when index is past it).
    void insertPage(std::shared_ptr<Node> page, size_t index);
    void removePage(size_t index);
    void removeAllPages();
    size_t getPageCount() const { return pages.size(); }
    Node* getPage(size_t index) const;
    // The page shown (or being scrolled to).
    size_t getCurrentPageIndex() const { return currentPage; }

    // Scrolls to the page in 0.3 s; an index past the last scrolls to the last.
    void scrollToPage(size_t index);
    // Shows the page at once.
    void setCurrentPageIndex(size_t index);
    // Called when the current page changes.
    void setPageChangedCallback(std::function<void(PageView*, size_t)> callback) {
        pageChanged = std::move(callback);
    }
    // A swipe of at least this many points (or a fast one) turns the page (default 60).
    void setSwipeThreshold(float points) { swipeThreshold = points; }

    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;

private:
    void layoutPages();
    void setCurrent(size_t index);

    std::shared_ptr<Node> container;
    std::vector<std::shared_ptr<Node>> pages;
    std::shared_ptr<TouchListener> listener;
    size_t currentPage = 0;
    float scrollX = 0;  // container offset, points (0 or negative)
    float scrollTarget = 0;
    float scrollFrom = 0;
    float scrollTime = -1;  // < 0: not scrolling
    bool dragging = false;
    bool tookOver = false;
    float dragStartX = 0;
    float dragStartScroll = 0;
    float swipeThreshold = 60;
    std::function<void(PageView*, size_t)> pageChanged;
};

}  // namespace engine
