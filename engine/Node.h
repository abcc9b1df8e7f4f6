// The scene-graph node: placement, look, children, actions and per-frame handlers.
// No SDL in this header; drawing goes through engine::Renderer.
//
// Ownership: nodes live in std::shared_ptr. A parent owns its children (it holds
// shared_ptrs to them); a child knows its parent by a plain pointer that the parent
// clears when it lets the child go. Create nodes with T::create(...) or
// std::make_shared<T>(...); a node dies when its last owner (parent, screen field,
// local variable) lets go. Keeping a raw pointer to a child is fine while its parent
// holds it.
//
// Coordinates are design points, y grows upwards. A node's position is where its
// anchor point sits in its parent's space; the anchor is a fraction of the content
// size ((0,0) bottom-left, (0.5,0.5) centre). Rotation is in degrees, clockwise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class Action;
class KeyListener;
class Renderer;
class TouchListener;

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create();

    // --- placement -------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position; }
    float getPositionX() const { return position.x; }
    float getPositionY() const { return position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position.y)); }
    void setPositionY(float y) { setPosition(Vec2(position.x, y)); }

    // The anchor is a fraction of the content size. Plain nodes start at (0, 0),
    // sprites, labels and menu items at (0.5, 0.5).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint; }
    // When set, the node is placed by its bottom-left corner whatever its anchor;
    // the anchor still is the centre of rotation and scale. Layers and scenes set it.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor; }

    // Virtual so a composed node (a card made of sprites) can report a size of its own.
    virtual Size getContentSize() const { return contentSize; }
    virtual void setContentSize(const Size& size);

    void setScale(float scale) { setScaleX(scale), setScaleY(scale); }
    void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // The x scale when x and y differ.
    float getScale() const { return scaleX; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }

    // Degrees, clockwise in the screen plane.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation; }
    // Degrees about the vertical axis through the anchor: 90 shows the node edge-on,
    // 180 mirrored. Drawn as a horizontal squash by cos(angle), without perspective.
    void setRotationY(float degrees);
    float getRotationY() const { return rotationY; }

    // The transform from this node's space to its parent's.
    AffineTransform getNodeToParentTransform() const;
    // The transform from this node's space to the scene (design points).
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The box around the node in its parent's space.
    Rect getBoundingBox() const;
    // The box around the node in scene space.
    Rect getWorldBoundingBox() const;

    // --- look ------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    // 0..255. The drawn opacity is this times the parents' drawn opacity / 255 when
    // cascading is on (the default), so fading a node fades what it holds.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity; }
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity; }

    // Multiplies the node's own pixels (sprites, labels, colour layers). Children take
    // it too only when colour cascading is on (off by default).
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor = enabled; }

    // --- tree ------------------------------------------------------------------------
    // Adds child (which must have no parent) and takes shared ownership of it. Among
    // equal z-orders children are drawn in the order they were added (or last
    // re-ordered). A node added to a running parent enters at once.
    virtual void addChild(const std::shared_ptr<Node>& child);
    virtual void addChild(const std::shared_ptr<Node>& child, int localZOrder);
    virtual void addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag);
    virtual void addChild(const std::shared_ptr<Node>& child, int localZOrder,
                          const std::string& name);
    // Takes child off this node; it exits if it was running. cleanup stops its actions
    // and per-frame handlers (and its subtree's). Nothing happens if child is not ours.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    // Takes this node off its parent; safe from inside this node's own handlers and
    // action call-backs (the node stays alive until the handler returns).
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }

    Node* getParent() const { return parent; }
    // In drawing order once the node has been drawn; in insertion order before.
    const std::vector<std::shared_ptr<Node>>& getChildren() const { return children; }
    size_t getChildrenCount() const { return children.size(); }
    // The first direct child with that tag or name, or nullptr.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The first node of that name in the subtree (depth first, this node excluded).
    Node* findByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <class T>
    T* findByName(const std::string& name) const {
        return dynamic_cast<T*>(findByName(name));
    }
    // The shared_ptr that owns this node (empty for a node not made by make_shared).
    std::shared_ptr<Node> getShared() { return weak_from_this().lock(); }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder; }
    void setTag(int t) { tag = t; }
    int getTag() const { return tag; }
    void setName(const std::string& n) { name = n; }
    const std::string& getName() const { return name; }
    // A free slot for the owner's data; the node does not own what it points to.
    void setUserData(void* data) { userData = data; }
    void* getUserData() const { return userData; }

    // --- life cycle ------------------------------------------------------------------
    // Called when the node (or an ancestor) joins the running scene, parents before
    // children; overrides call the base first. onExit: children first, then the node.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    // True between onEnter and onExit.
    bool isRunning() const { return running; }
    // Stops this node's actions and per-frame handlers (not the children's).
    virtual void cleanup();

    // --- per-frame handlers ------------------------------------------------------------
    // update(dt) is called once per frame with the frame time in seconds while the node
    // is running and scheduled. Handlers of a node that is not running wait.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled; }
    virtual void update(float dt);
    // Calls callback(dt since its last call) every interval seconds (every frame for 0)
    // until unscheduled; a key already in use is replaced.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Calls callback once after delay seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- actions -----------------------------------------------------------------------
    // Starts action on this node; actions run side by side, stepped by the frame loop
    // while the node is running. Returns the action (its handle for stopAction).
    std::shared_ptr<Action> runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(const std::shared_ptr<Action>& action);
    void stopAction(const Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- input -------------------------------------------------------------------------
    // Listeners attached to a node hear input while it is running and visible in the
    // tree; they go with the node. Touches reach the topmost drawn listener first.
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void removeTouchListener(const TouchListener* listener);
    const std::vector<std::shared_ptr<TouchListener>>& getTouchListeners() const {
        return touchListeners;
    }
    void addKeyListener(std::shared_ptr<KeyListener> listener);
    void removeKeyListener(const KeyListener* listener);
    const std::vector<std::shared_ptr<KeyListener>>& getKeyListeners() const {
        return keyListeners;
    }

    // --- drawing (the frame loop calls these) --------------------------------------------
    // Draws the node and its subtree: children with z < 0, the node, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity, const Color3B& parentColor);
    // Whether it has no layout left to do before its first draw (a label's text).
    virtual bool isLaidOut() const { return true; }
    // Draws this node only; world is its node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& world) {
        (void)renderer, (void)world;
    }
    // Drawn as one picture: the subtree is drawn once into a picture of the frame's
    // size and that is copied each frame until something in it changes. Only where it
    // covers every pixel (an opaque backdrop, say): otherwise it is drawn as usual.
    void setDrawnAsOnePicture(bool on) { asOnePicture = on; }
    bool isDrawnAsOnePicture() const { return asOnePicture; }
    // Steps actions and handlers of the subtree; the director calls it once a frame.
    void tick(float dt);
    // Children sorted by (z-order, arrival). Input routing uses the same order.
    void sortChildren();

    // Nodes alive in the process, for leak checks in tests.
    static int getAliveCount();

protected:
    // The drawn opacity and colour, valid during draw().
    uint8_t drawOpacity = 255;
    Color3B drawColor;

private:
    struct Timer {
        std::string key;
        std::function<void(float)> callback;
        float interval = 0;
        float elapsed = 0;
        bool once = false;
        uint64_t id = 0;
    };

    void enterTree();
    void exitTree();
    void tickSelf(float dt);
    void cleanupTree();

    Vec2 position;
    Vec2 anchorPoint;
    Size contentSize;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float rotationY = 0;
    bool ignoreAnchor = false;
    bool visible = true;
    uint8_t opacity = 255;
    bool cascadeOpacity = true;
    bool asOnePicture = false;
    Color3B color;
    bool cascadeColor = false;
    int localZOrder = 0;
    unsigned arrival = 0;
    bool childrenDirty = false;
    int tag = -1;
    std::string name;
    void* userData = nullptr;
    Node* parent = nullptr;
    std::vector<std::shared_ptr<Node>> children;
    bool running = false;
    bool updateScheduled = false;
    std::vector<Timer> timers;
    struct RunningAction {
        std::shared_ptr<Action> action;
        uint64_t bornTick;
    };
    std::vector<RunningAction> actions;
    uint64_t nextTimerId = 1;
    std::vector<std::shared_ptr<TouchListener>> touchListeners;
    std::vector<std::shared_ptr<KeyListener>> keyListeners;
};

}  // namespace engine
