// The base of every action: something that changes a node over frames.
// No SDL; time enters only through step(dt).
//
// An action runs on one node at a time (Node::runAction). To run the same kind of
// action on several nodes, create one per node or use clone().
#pragma once

#include <memory>

namespace engine {

class Node;

class Action : public std::enable_shared_from_this<Action> {
public:
    static constexpr int kInvalidTag = -1;

    virtual ~Action() = default;

    // Binds the action to target and takes the start state (start position ...).
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    // Advances the action by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh copy that has not started.
    virtual std::shared_ptr<Action> clone() const = 0;

    Node* getTarget() const { return target; }
    int getTag() const { return tag; }
    void setTag(int t) { tag = t; }

protected:
    Node* target = nullptr;

private:
    int tag = kInvalidTag;
};

// An action with a known duration that can sit in a sequence or a spawn.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration; }
    // Sets the target to the state at progress t, 0 (start) to 1 (end).
    virtual void update(float t) = 0;
    std::shared_ptr<FiniteTimeAction> cloneFinite() const {
        return std::static_pointer_cast<FiniteTimeAction>(clone());
    }

protected:
    explicit FiniteTimeAction(float d) : duration(d > 0 ? d : 0) {}
    float duration;
};

}  // namespace engine
