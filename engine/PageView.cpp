/*
 * Shows equally wide pages side by side in a clipped window and moves between them by swipe or by
 * call. The pages hang on one container node whose x is the scroll offset, zero or negative at
 * rest, and layoutPages applies that offset after each change. A drag writes the offset directly,
 * while scrollToPage only sets up an animation that update then carries out frame by frame. A
 * negative scrollTime means that no animation is running.
 */
#include "engine/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/TouchListener.h"

namespace engine {

namespace {
constexpr float kScrollSeconds = 0.3f;
// Sideways movement, in points, after which a touch becomes a swipe.
constexpr float kDragSlop = 10.0f;
}  // namespace

PageView::PageView(const Size& size) {
    setContentSize(size);
    container = Node::create();
    addChild(container);
    listener = std::make_shared<TouchListener>();
    listener->setSwallowTouches(true);
    listener->setWatchesClaimedTouches(true);
    listener->onTouchBegan = [this](Touch& t) {
        Vec2 local = convertToNodeSpace(t.getLocation());
        Size s = getContentSize();
        // Returning false leaves dragging unset, so the other handlers ignore a touch that began
        // outside the window or with no pages.
        if (pages.empty() || !Rect(0, 0, s.width, s.height).containsPoint(local)) return false;
        dragging = true;
        tookOver = false;
        dragStartX = t.getLocation().x;
        dragStartScroll = scrollX;
        return true;
    };
    listener->onTouchMoved = [this](Touch& t) {
        if (!dragging) return;
        float dx = t.getLocation().x - dragStartX;
        if (!tookOver && std::fabs(dx) > kDragSlop) {
            tookOver = true;
            // Stops a running scroll, or update would overwrite the offset that the finger sets.
            scrollTime = -1;
            Director::getInstance().takeOverTouch(listener.get());
        }
        if (!tookOver) return;
        float w = getContentSize().width;
        // The strip can be pulled a quarter page past either end: with three pages 400 wide,
        // scrollX stays between -900 and 100.
        float minScroll = -w * (static_cast<float>(pages.size()) - 1) - w * 0.25f;
        scrollX = std::clamp(dragStartScroll + dx, minScroll, w * 0.25f);
        layoutPages();
    };
    listener->onTouchEnded = [this](Touch& t) {
        if (!dragging) return;
        dragging = false;
        if (!tookOver) return;
        float dx = t.getLocation().x - dragStartX;
        size_t target = currentPage;
        // The swipe moves at most one page from currentPage, however long it was; a shorter one
        // scrolls back to the current page.
        if (dx <= -swipeThreshold && currentPage + 1 < pages.size())
            target = currentPage + 1;
        else if (dx >= swipeThreshold && currentPage > 0)
            target = currentPage - 1;
        scrollToPage(target);
    };
    listener->onTouchCancelled = [this](Touch&) {
        if (!dragging) return;
        dragging = false;
        if (tookOver) scrollToPage(currentPage);
    };
    addTouchListener(listener);
    scheduleUpdate();
}

std::shared_ptr<PageView> PageView::create(const Size& size) {
    return std::make_shared<PageView>(size);
}

void PageView::addPage(std::shared_ptr<Node> page) {
    insertPage(std::move(page), pages.size());
}

// A null page is ignored and an index past the end appends. The order in pages sets the position
// on the strip, not the order among the container's children.
void PageView::insertPage(std::shared_ptr<Node> page, size_t index) {
    if (!page) return;
    index = std::min(index, pages.size());
    pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(index), page);
    container->addChild(page);
    layoutPages();
}

void PageView::removePage(size_t index) {
    if (index >= pages.size()) return;
    container->removeChild(pages[index].get(), true);
    pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(index));
    // Runs after the erase so that the index is checked against the new count: removing the last
    // of three pages while it is current selects index 1.
    if (currentPage >= pages.size() && currentPage > 0)
        setCurrentPageIndex(pages.empty() ? 0 : pages.size() - 1);
    layoutPages();
}

void PageView::removeAllPages() {
    container->removeAllChildren(true);
    pages.clear();
    currentPage = 0;
    scrollX = scrollTarget = 0;
    scrollTime = -1;
    container->setPosition(0, 0);
}

Node* PageView::getPage(size_t index) const {
    return index < pages.size() ? pages[index].get() : nullptr;
}

void PageView::setCurrent(size_t index) {
    // Scrolling back to the same page does not call pageChanged.
    if (index == currentPage) return;
    currentPage = index;
    if (pageChanged) pageChanged(this, index);
}

void PageView::scrollToPage(size_t index) {
    if (pages.empty()) return;
    index = std::min(index, pages.size() - 1);
    setCurrent(index);
    // Starts from the present offset, so a new target can be set in mid-scroll without a jump.
    scrollFrom = scrollX;
    scrollTarget = -getContentSize().width * static_cast<float>(index);
    scrollTime = 0;
}

void PageView::setCurrentPageIndex(size_t index) {
    if (pages.empty()) return;
    index = std::min(index, pages.size() - 1);
    setCurrent(index);
    scrollTime = -1;
    scrollX = scrollTarget = -getContentSize().width * static_cast<float>(index);
    layoutPages();
}

void PageView::layoutPages() {
    float w = getContentSize().width;
    container->setPosition(scrollX, 0);
    for (size_t i = 0; i < pages.size(); ++i) {
        float x = w * static_cast<float>(i);
        pages[i]->setPosition(x, 0);
        // Pages out of the window are hidden, so their buttons cannot be pressed.
        float left = x + scrollX;
        // Both comparisons are strict, so at rest just one page shows. With width 400 and scrollX
        // -100, pages 0 and 1 are visible and page 2, at 700, is hidden.
        pages[i]->setVisible(left < w && left + w > 0);
    }
}

void PageView::update(float dt) {
    if (scrollTime < 0) return;
    scrollTime += dt;
    float t = std::min(1.0f, scrollTime / kScrollSeconds);
    // Fast at first, then slowing: halfway through the time, 0.75 of the distance is covered.
    float eased = 1 - (1 - t) * (1 - t);
    scrollX = t >= 1 ? scrollTarget : scrollFrom + (scrollTarget - scrollFrom) * eased;
    if (t >= 1) scrollTime = -1;
    layoutPages();
}

void PageView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                     uint8_t parentOpacity, const Color3B& parentColor) {
    if (!isVisible()) return;
    Size s = getContentSize();
    AffineTransform world = parentToWorld * getNodeToParentTransform();
    // The clip is in scene space and must be pushed before the pages draw and popped after, so
    // that neighbours don't show outside the window.
    renderer.pushClip(world.apply(Rect(0, 0, s.width, s.height)));
    Layer::visit(renderer, parentToWorld, parentOpacity, parentColor);
    renderer.popClip();
}

}  // namespace engine
