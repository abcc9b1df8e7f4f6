#include "engine/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Action.h"
#include "engine/KeyListener.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TouchListener.h"
#include "engine/internal/FrameClock.h"

namespace engine {

namespace {
std::atomic<int> aliveNodes{0};
unsigned arrivalCounter = 0;
constexpr float kPi = 3.14159265358979f;
}  // namespace

Node::Node() {
    ++aliveNodes;
}

Node::~Node() {
    for (auto& child : children) child->parent = nullptr;
    --aliveNodes;
}

int Node::getAliveCount() {
    return aliveNodes;
}

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

void Node::setPosition(const Vec2& p) {
    position = p;
}
void Node::setAnchorPoint(const Vec2& a) {
    anchorPoint = a;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor = ignore;
}
void Node::setContentSize(const Size& size) {
    contentSize = size;
}
void Node::setScaleX(float sx) {
    scaleX = sx;
}
void Node::setScaleY(float sy) {
    scaleY = sy;
}
void Node::setRotation(float degrees) {
    rotation = degrees;
}
void Node::setRotationY(float degrees) {
    rotationY = degrees;
}
void Node::setVisible(bool v) {
    visible = v;
}
void Node::setOpacity(uint8_t o) {
    opacity = o;
}
void Node::setColor(const Color3B& c) {
    color = c;
}

AffineTransform Node::getNodeToParentTransform() const {
    Size size = getContentSize();
    Vec2 anchorPts(anchorPoint.x * size.width, anchorPoint.y * size.height);
    float sx = scaleX;
    if (rotationY != 0) sx *= std::cos(rotationY * kPi / 180.0f);
    float radians = rotation * kPi / 180.0f;
    float cs = rotation == 0 ? 1.0f : std::cos(radians);
    float sn = rotation == 0 ? 0.0f : std::sin(radians);
    AffineTransform t;
    // Clockwise rotation in a y-up space, then scale, both about the anchor.
    t.a = cs * sx;
    t.b = -sn * sx;
    t.c = sn * scaleY;
    t.d = cs * scaleY;
    Vec2 origin = ignoreAnchor ? position + anchorPts : position;
    t.tx = origin.x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = origin.y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent; p != nullptr; p = p->parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    Size size = getContentSize();
    return getNodeToParentTransform().apply(Rect(0, 0, size.width, size.height));
}

Rect Node::getWorldBoundingBox() const {
    Size size = getContentSize();
    return getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent)
        if (!n->visible) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    int value = opacity;
    for (const Node* p = parent; p != nullptr; p = p->parent) {
        if (!p->cascadeOpacity) break;
        value = value * p->opacity / 255;
    }
    return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
    int r = color.r, g = color.g, b = color.b;
    for (const Node* p = parent; p != nullptr; p = p->parent) {
        if (!p->cascadeColor) break;
        r = r * p->color.r / 255;
        g = g * p->color.g / 255;
        b = b * p->color.b / 255;
    }
    return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// --- tree --------------------------------------------------------------------------------

void Node::addChild(const std::shared_ptr<Node>& child) {
    addChild(child, child ? child->localZOrder : 0);
}

void Node::addChild(const std::shared_ptr<Node>& child, int z) {
    if (!child) {
        Log::warn("node", "addChild with no node ignored");
        return;
    }
    if (child->parent != nullptr || child.get() == this) {
        Log::warn("node", "addChild of a node that already has a parent ignored");
        return;
    }
    child->parent = this;
    child->localZOrder = z;
    child->arrival = ++arrivalCounter;
    children.push_back(child);
    childrenDirty = true;
    if (running) {
        std::shared_ptr<Node> keep = child;
        keep->onEnter();
        if (keep->parent == this) keep->onEnterTransitionDidFinish();
    }
}

void Node::addChild(const std::shared_ptr<Node>& child, int z, int t) {
    if (child) child->tag = t;
    addChild(child, z);
}

void Node::addChild(const std::shared_ptr<Node>& child, int z, const std::string& n) {
    if (child) child->name = n;
    addChild(child, z);
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (child == nullptr) return;
    auto it = std::find_if(children.begin(), children.end(),
                           [child](const std::shared_ptr<Node>& c) { return c.get() == child; });
    if (it == children.end()) return;
    std::shared_ptr<Node> keep = *it;
    if (keep->running) keep->onExit();
    if (doCleanup) keep->cleanupTree();
    // onExit handlers may have changed the list; look again.
    it = std::find(children.begin(), children.end(), keep);
    if (it != children.end()) children.erase(it);
    keep->parent = nullptr;
}

void Node::removeChildByTag(int t, bool doCleanup) {
    removeChild(getChildByTag(t), doCleanup);
}

void Node::removeChildByName(const std::string& n, bool doCleanup) {
    removeChild(getChildByName(n), doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    std::vector<std::shared_ptr<Node>> old;
    old.swap(children);
    for (auto& child : old) {
        if (child->running) child->onExit();
        if (doCleanup) child->cleanupTree();
        child->parent = nullptr;
    }
}

void Node::removeFromParent(bool doCleanup) {
    if (parent == nullptr) return;
    // Keep this node alive until the caller (often its own handler) returns.
    std::shared_ptr<Node> self = getShared();
    parent->removeChild(this, doCleanup);
    internal::FrameClock::keepUntilFrameEnd(std::move(self));
}

Node* Node::getChildByTag(int t) const {
    for (const auto& c : children)
        if (c->tag == t) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& n) const {
    for (const auto& c : children)
        if (c->name == n) return c.get();
    return nullptr;
}

Node* Node::findByName(const std::string& n) const {
    for (const auto& c : children) {
        if (c->name == n) return c.get();
        if (Node* found = c->findByName(n)) return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    localZOrder = z;
    arrival = ++arrivalCounter;
    if (parent) parent->childrenDirty = true;
}

void Node::sortChildren() {
    if (!childrenDirty) return;
    std::stable_sort(children.begin(), children.end(),
                     [](const std::shared_ptr<Node>& a, const std::shared_ptr<Node>& b) {
                         if (a->localZOrder != b->localZOrder)
                             return a->localZOrder < b->localZOrder;
                         return a->arrival < b->arrival;
                     });
    childrenDirty = false;
}

// --- life cycle ----------------------------------------------------------------------------

void Node::onEnter() {
    running = true;
    std::vector<std::shared_ptr<Node>> copy = children;
    for (auto& c : copy)
        if (c->parent == this && !c->running) c->onEnter();
}

void Node::onExit() {
    std::vector<std::shared_ptr<Node>> copy = children;
    for (auto& c : copy)
        if (c->parent == this && c->running) c->onExit();
    running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleUpdate();
    unscheduleAllCallbacks();
}

void Node::cleanupTree() {
    cleanup();
    std::vector<std::shared_ptr<Node>> copy = children;
    for (auto& c : copy) c->cleanupTree();
}

// --- handlers -------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    updateScheduled = true;
}
void Node::unscheduleUpdate() {
    updateScheduled = false;
}
void Node::update(float dt) {
    (void)dt;
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    unschedule(key);
    Timer t;
    t.key = key;
    t.callback = std::move(callback);
    t.interval = interval > 0 ? interval : 0;
    t.id = nextTimerId++;
    timers.push_back(std::move(t));
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), delay, key);
    timers.back().once = true;
}

void Node::unschedule(const std::string& key) {
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&key](const Timer& t) { return t.key == key; }),
                 timers.end());
}

void Node::unscheduleAllCallbacks() {
    timers.clear();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers.begin(), timers.end(),
                       [&key](const Timer& t) { return t.key == key; });
}

// --- actions --------------------------------------------------------------------------------

std::shared_ptr<Action> Node::runAction(std::shared_ptr<Action> action) {
    if (!action) {
        Log::warn("node", "runAction with no action ignored");
        return nullptr;
    }
    if (action->getTarget() != nullptr) {
        // Already running somewhere: run a fresh copy instead of sharing its state.
        action = action->clone();
    }
    action->startWithTarget(this);
    actions.push_back({action, internal::FrameClock::birthTick()});
    return action;
}

void Node::stopAllActions() {
    std::vector<RunningAction> old;
    old.swap(actions);
    for (auto& r : old) r.action->stop();
}

void Node::stopAction(const Action* action) {
    auto it = std::find_if(actions.begin(), actions.end(),
                           [action](const RunningAction& r) { return r.action.get() == action; });
    if (it == actions.end()) return;
    std::shared_ptr<Action> keep = it->action;
    actions.erase(it);
    keep->stop();
}

void Node::stopAction(const std::shared_ptr<Action>& action) {
    stopAction(action.get());
}

void Node::stopActionByTag(int t) {
    for (auto& r : actions)
        if (r.action->getTag() == t) {
            stopAction(r.action.get());
            return;
        }
}

Action* Node::getActionByTag(int t) const {
    for (auto& r : actions)
        if (r.action->getTag() == t) return r.action.get();
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return actions.size();
}

// --- input ----------------------------------------------------------------------------------

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    if (listener) touchListeners.push_back(std::move(listener));
}

void Node::removeTouchListener(const TouchListener* listener) {
    touchListeners.erase(std::remove_if(touchListeners.begin(), touchListeners.end(),
                                        [listener](const std::shared_ptr<TouchListener>& l) {
                                            return l.get() == listener;
                                        }),
                         touchListeners.end());
}

void Node::addKeyListener(std::shared_ptr<KeyListener> listener) {
    if (listener) keyListeners.push_back(std::move(listener));
}

void Node::removeKeyListener(const KeyListener* listener) {
    keyListeners.erase(std::remove_if(keyListeners.begin(), keyListeners.end(),
                                      [listener](const std::shared_ptr<KeyListener>& l) {
                                          return l.get() == listener;
                                      }),
                       keyListeners.end());
}

// --- frame ------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                 const Color3B& parentColor) {
    if (!visible) return;
    // Its place may need its layout (a label's size): a pass preparing the screen leaves
    // it, and what it holds, for a later pass when out of time.
    if (renderer.isPreparing() && !isLaidOut() && !renderer.hasTimeToPrepare()) return;
    sortChildren();
    AffineTransform world = parentToWorld * getNodeToParentTransform();
    drawOpacity = static_cast<uint8_t>(opacity * parentOpacity / 255);
    drawColor = Color3B(static_cast<uint8_t>(color.r * parentColor.r / 255),
                        static_cast<uint8_t>(color.g * parentColor.g / 255),
                        static_cast<uint8_t>(color.b * parentColor.b / 255));
    uint8_t childOpacity = cascadeOpacity ? drawOpacity : 255;
    Color3B childColor = cascadeColor ? drawColor : Color3B::white();
    auto contents = [&](Renderer& r) {
        size_t i = 0;
        for (; i < children.size() && children[i]->localZOrder < 0; ++i)
            children[i]->visit(r, world, childOpacity, childColor);
        draw(r, world);
        for (; i < children.size(); ++i) children[i]->visit(r, world, childOpacity, childColor);
    };
    if (asOnePicture && renderer.drawAsOnePicture(this, contents)) return;
    contents(renderer);
}

void Node::tick(float dt) {
    // Handlers may add and remove nodes: walk a snapshot that keeps every node alive.
    std::vector<std::shared_ptr<Node>> nodes;
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) {
            nodes.push_back(*it);
            stack.push_back(it->get());
        }
    }
    tickSelf(dt);
    for (auto& n : nodes)
        if (n->running) n->tickSelf(dt);
}

void Node::tickSelf(float dt) {
    if (!running) return;
    if (updateScheduled) update(dt);
    if (!timers.empty()) {
        std::vector<uint64_t> ids;
        for (auto& t : timers) ids.push_back(t.id);
        for (uint64_t id : ids) {
            auto it = std::find_if(timers.begin(), timers.end(),
                                   [id](const Timer& t) { return t.id == id; });
            if (it == timers.end()) continue;
            it->elapsed += dt;
            if (it->elapsed < it->interval) continue;
            float elapsedNow = it->interval > 0 ? it->interval : dt;
            it->elapsed -= it->interval > 0 ? it->interval : it->elapsed;
            std::function<void(float)> callback = it->callback;
            if (it->once) timers.erase(it);
            callback(elapsedNow);
            if (!running) return;
        }
    }
    if (!actions.empty()) {
        std::vector<RunningAction> snapshot = actions;
        uint64_t tickNow = internal::FrameClock::currentTick();
        for (auto& r : snapshot) {
            // An action started during this frame's handlers begins with the next frame.
            if (r.bornTick == tickNow) continue;
            auto it = std::find_if(actions.begin(), actions.end(),
                                   [&r](const RunningAction& x) { return x.action == r.action; });
            if (it == actions.end()) continue;
            r.action->step(dt);
            if (r.action->isDone()) {
                auto again =
                    std::find_if(actions.begin(), actions.end(),
                                 [&r](const RunningAction& x) { return x.action == r.action; });
                if (again != actions.end()) {
                    actions.erase(again);
                    r.action->stop();
                }
            }
        }
    }
}

}  // namespace engine
