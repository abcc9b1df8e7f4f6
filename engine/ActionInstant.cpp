/*
 * Runs a zero-length action once per start, with each class doing its work in update. Stepped
 * directly, an action fires on the first step; fired then holds back later steps and reports it
 * done. A combinator calls update itself and passes fired by. The classes that change a node skip
 * their work when no target is bound, and clones carry the settings but not the fired state.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    fired = false;
}

void ActionInstant::step(float) {
    if (fired) return;
    // Set before update, so a call-back that steps this action again does not fire it twice.
    fired = true;
    update(1);
}

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> callback) {
    return std::make_shared<CallFunc>(std::move(callback));
}

void CallFunc::update(float) {
    // The call-back may stop this action or remove its node: call a copy.
    std::function<void()> f = callback;
    // An empty std::function throws when called, so a missing call-back is skipped.
    if (f) f();
}

std::shared_ptr<Action> CallFunc::clone() const {
    return std::make_shared<CallFunc>(callback);
}

std::shared_ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> callback) {
    return std::make_shared<CallFuncN>(std::move(callback));
}

void CallFuncN::update(float) {
    std::function<void(Node*)> f = callback;
    if (f && target) f(target);
}

std::shared_ptr<Action> CallFuncN::clone() const {
    return std::make_shared<CallFuncN>(callback);
}

std::shared_ptr<Show> Show::create() {
    return std::make_shared<Show>();
}
void Show::update(float) {
    if (target) target->setVisible(true);
}
std::shared_ptr<Action> Show::clone() const {
    return create();
}

std::shared_ptr<Hide> Hide::create() {
    return std::make_shared<Hide>();
}
void Hide::update(float) {
    if (target) target->setVisible(false);
}
std::shared_ptr<Action> Hide::clone() const {
    return create();
}

std::shared_ptr<Place> Place::create(const Vec2& p) {
    return std::make_shared<Place>(p);
}
void Place::update(float) {
    if (target) target->setPosition(position);
}
std::shared_ptr<Action> Place::clone() const {
    return create(position);
}

std::shared_ptr<RemoveSelf> RemoveSelf::create() {
    return std::make_shared<RemoveSelf>();
}
void RemoveSelf::update(float) {
    if (target) target->removeFromParent(true);
}
std::shared_ptr<Action> RemoveSelf::clone() const {
    return create();
}

}  // namespace engine
