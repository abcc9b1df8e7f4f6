// Instant actions: call-backs, show, hide, place, remove. In a sequence they fire once,
// when the sequence's time reaches them. No SDL.
#pragma once

#include <functional>
#include <memory>

#include "engine/Action.h"
#include "engine/Vec2.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return fired; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool fired = false;
};

// Calls a function. The function may stop or remove the node it runs on.
class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> callback);
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    explicit CallFunc(std::function<void()> f) : callback(std::move(f)) {}

private:
    std::function<void()> callback;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static std::shared_ptr<CallFuncN> create(std::function<void(Node*)> callback);
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    explicit CallFuncN(std::function<void(Node*)> f) : callback(std::move(f)) {}

private:
    std::function<void(Node*)> callback;
};

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create();
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create();
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
};

class Place : public ActionInstant {
public:
    static std::shared_ptr<Place> create(const Vec2& position);
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    explicit Place(const Vec2& p) : position(p) {}

private:
    Vec2 position;
};

// Takes the node off its parent (with clean-up); it dies unless someone else holds it.
class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create();
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
};

}  // namespace engine
