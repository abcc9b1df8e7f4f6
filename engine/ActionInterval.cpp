/*
 * Turns frame times into progress from 0 to 1 and applies it to a node's position, rotation,
 * scale, opacity or colour, singly or through combinators. step adds up the time and calls update
 * with the progress; update does the work, so a combinator drives its children through update and
 * not through their step. startWithTarget must come first, because it records the start state and
 * resets progress. A call-back inside update may stop the whole tree, which nulls target, so the
 * combinator loops test it again before going on. clone copies settings but no progress.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {
// Frame times summed in float drift by a few microseconds; within this an action counts
// as finished, so a 0.5 s move stepped 30 times by 1/60 s lands exactly.
constexpr double kEndSlack = 1e-5;

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = a + (static_cast<float>(b) - a) * t;
    // Clamping comes before the cast, since a value outside 0..255 does not fit a byte. From 0 to
    // 255 at 0.5, v is 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}
}  // namespace

void ActionInterval::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    elapsed = 0;
}

void ActionInterval::step(float dt) {
    elapsed += dt;
    float t = 1;
    // A zero duration skips the division and leaves t at 1, so such an action reaches its end
    // state in its first step.
    if (duration > 0 && elapsed < duration - kEndSlack) t = static_cast<float>(elapsed / duration);
    update(std::clamp(t, 0.0f, 1.0f));
}

bool ActionInterval::isDone() const {
    // Same threshold as in step, so an action that has been stepped reports done only after step
    // has delivered progress 1.
    return elapsed >= duration - kEndSlack;
}

// --- moves ---------------------------------------------------------------------------------

std::shared_ptr<MoveTo> MoveTo::create(float d, const Vec2& p) {
    return std::make_shared<MoveTo>(d, p);
}

void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Read at start, not at creation, so in a sequence the move begins where the earlier actions
    // left the node.
    start = t->getPosition();
}

void MoveTo::update(float t) {
    if (!target) return;
    target->setPosition(t >= 1 ? end : start + (end - start) * t);
}

std::shared_ptr<Action> MoveTo::clone() const {
    return create(duration, end);
}

std::shared_ptr<MoveBy> MoveBy::create(float d, const Vec2& dp) {
    return std::make_shared<MoveBy>(d, dp);
}

void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Needed when the action is restarted, as in Repeat: with done still at 1, the next pass would
    // first jump back by nearly the whole delta.
    done = 0;
}

void MoveBy::update(float t) {
    if (!target) return;
    // Adds only this action's share, so moves running together add up.
    target->setPosition(target->getPosition() + delta * (t - done));
    // With delta 100, progress 0.25 and then 0.4 add 25 and 15; the shares total delta when t
    // reaches 1.
    done = t;
}

std::shared_ptr<Action> MoveBy::clone() const {
    return create(duration, delta);
}

std::shared_ptr<BezierTo> BezierTo::create(float d, const BezierConfig& c) {
    return std::make_shared<BezierTo>(d, c);
}

void BezierTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start = t->getPosition();
}

void BezierTo::update(float t) {
    if (!target) return;
    if (t >= 1) {
        target->setPosition(config.endPosition);
        return;
    }
    float u = 1 - t;
    // Cubic Bezier curve whose four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    // The control points are positions in the same space as the node's own, not offsets from
    // start.
    Vec2 p = start * (u * u * u) + config.controlPoint1 * (3 * u * u * t) +
             config.controlPoint2 * (3 * u * t * t) + config.endPosition * (t * t * t);
    target->setPosition(p);
}

std::shared_ptr<Action> BezierTo::clone() const {
    return create(duration, config);
}

// --- rotations -----------------------------------------------------------------------------

std::shared_ptr<RotateBy> RotateBy::create(float d, float deg) {
    return std::make_shared<RotateBy>(d, deg, false);
}

std::shared_ptr<RotateBy> RotateBy::createAboutY(float d, float deg) {
    return std::make_shared<RotateBy>(d, deg, true);
}

void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    done = 0;
}

void RotateBy::update(float t) {
    if (!target) return;
    float step = angle * (t - done);
    if (aboutY)
        target->setRotationY(target->getRotationY() + step);
    else
        target->setRotation(target->getRotation() + step);
    done = t;
}

std::shared_ptr<Action> RotateBy::clone() const {
    return std::make_shared<RotateBy>(duration, angle, aboutY);
}

std::shared_ptr<RotateTo> RotateTo::create(float d, float deg) {
    return std::make_shared<RotateTo>(d, deg);
}

void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start = t->getRotation();
}

void RotateTo::update(float t) {
    // Interpolates the plain numbers and does not look for the shorter way round: from 350 to 10
    // the node turns back through 340 degrees.
    if (target) target->setRotation(t >= 1 ? end : start + (end - start) * t);
}

std::shared_ptr<Action> RotateTo::clone() const {
    return create(duration, end);
}

// --- scales --------------------------------------------------------------------------------

std::shared_ptr<ScaleTo> ScaleTo::create(float d, float s) {
    return std::make_shared<ScaleTo>(d, s, s);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) {
    return std::make_shared<ScaleTo>(d, sx, sy);
}

void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX = t->getScaleX();
    startY = t->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target) return;
    if (t >= 1) {
        target->setScale(endX, endY);
        return;
    }
    target->setScale(startX + (endX - startX) * t, startY + (endY - startY) * t);
}

std::shared_ptr<Action> ScaleTo::clone() const {
    return create(duration, endX, endY);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float d, float f) {
    return std::make_shared<ScaleBy>(d, f);
}

void ScaleBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX = t->getScaleX();
    startY = t->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target) return;
    // Works from the recorded start scale, so each frame replaces the last instead of compounding:
    // factor 3 at half progress gives twice the start scale.
    float f = 1 + (factor - 1) * t;
    target->setScale(startX * f, startY * f);
}

std::shared_ptr<Action> ScaleBy::clone() const {
    return create(duration, factor);
}

// --- fades and tints -----------------------------------------------------------------------

std::shared_ptr<FadeTo> FadeTo::create(float d, uint8_t o) {
    return std::make_shared<FadeTo>(d, o);
}

void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start = t->getOpacity();
}

void FadeTo::update(float t) {
    if (target) target->setOpacity(lerpByte(start, end, t));
}

std::shared_ptr<Action> FadeTo::clone() const {
    return create(duration, end);
}

std::shared_ptr<FadeIn> FadeIn::create(float d) {
    return std::make_shared<FadeIn>(d);
}
std::shared_ptr<Action> FadeIn::clone() const {
    return create(duration);
}
std::shared_ptr<FadeOut> FadeOut::create(float d) {
    return std::make_shared<FadeOut>(d);
}
std::shared_ptr<Action> FadeOut::clone() const {
    return create(duration);
}

std::shared_ptr<TintTo> TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    return std::make_shared<TintTo>(d, Color3B(r, g, b));
}

std::shared_ptr<TintTo> TintTo::create(float d, const Color3B& c) {
    return std::make_shared<TintTo>(d, c);
}

void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start = t->getColor();
}

void TintTo::update(float t) {
    if (!target) return;
    target->setColor(Color3B(lerpByte(start.r, end.r, t), lerpByte(start.g, end.g, t),
                             lerpByte(start.b, end.b, t)));
}

std::shared_ptr<Action> TintTo::clone() const {
    return create(duration, end);
}

std::shared_ptr<DelayTime> DelayTime::create(float d) {
    return std::make_shared<DelayTime>(d);
}
std::shared_ptr<Action> DelayTime::clone() const {
    return create(duration);
}

// --- combinators ---------------------------------------------------------------------------

namespace {
float totalDuration(const std::vector<std::shared_ptr<FiniteTimeAction>>& actions) {
    float sum = 0;
    for (auto& a : actions) sum += a->getDuration();
    return sum;
}

float longestDuration(const std::vector<std::shared_ptr<FiniteTimeAction>>& actions) {
    float longest = 0;
    for (auto& a : actions) longest = std::max(longest, a->getDuration());
    return longest;
}

std::vector<std::shared_ptr<FiniteTimeAction>> withoutEmpty(
    std::vector<std::shared_ptr<FiniteTimeAction>> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}

std::vector<std::shared_ptr<FiniteTimeAction>> cloneAll(
    const std::vector<std::shared_ptr<FiniteTimeAction>>& actions) {
    std::vector<std::shared_ptr<FiniteTimeAction>> out;
    for (auto& a : actions) out.push_back(a->cloneFinite());
    return out;
}
}  // namespace

// The base class is initialised first and filters a copy of list, which leaves list intact for the
// move into actions. starts holds each child's begin time: durations 0.5, 0 and 1 give 0, 0.5 and
// 0.5.
Sequence::Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> list)
    : ActionInterval(totalDuration(withoutEmpty(list))), actions(withoutEmpty(std::move(list))) {
    float at = 0;
    for (auto& a : actions) {
        starts.push_back(at);
        at += a->getDuration();
    }
}

std::shared_ptr<Sequence> Sequence::create(std::vector<std::shared_ptr<FiniteTimeAction>> list) {
    return std::make_shared<Sequence>(std::move(list));
}

void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    next = 0;
    // No child is started here: each starts in update when its turn comes, so it records the state
    // its predecessors left behind.
    started = false;
}

void Sequence::stop() {
    if (started && next < actions.size()) actions[next]->stop();
    started = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    double local = static_cast<double>(t) * duration;
    // Can finish several children in one call, so a long frame skips none. With durations 0.5, 0
    // and 1, t = 0.6 gives local 0.9: the first child ends, the instant fires and the third gets
    // progress 0.4.
    while (next < actions.size() && target != nullptr) {
        FiniteTimeAction& a = *actions[next];
        double begin = starts[next];
        double end = begin + a.getDuration();
        if (t < 1 && local < begin - kEndSlack) break;
        if (!started) {
            a.startWithTarget(target);
            started = true;
        }
        // At t = 1 every remaining child is finished regardless of the times, so rounding in the
        // summed durations leaves none behind.
        if (t >= 1 || local >= end - kEndSlack) {
            a.update(1);
            // The call-back may have stopped this sequence.
            if (!started) return;
            a.stop();
            started = false;
            ++next;
            continue;
        }
        a.update(static_cast<float>((local - begin) / a.getDuration()));
        break;
    }
}

std::shared_ptr<Action> Sequence::clone() const {
    return create(cloneAll(actions));
}

Spawn::Spawn(std::vector<std::shared_ptr<FiniteTimeAction>> list)
    : ActionInterval(longestDuration(withoutEmpty(list))), actions(withoutEmpty(std::move(list))) {}

std::shared_ptr<Spawn> Spawn::create(std::vector<std::shared_ptr<FiniteTimeAction>> list) {
    return std::make_shared<Spawn>(std::move(list));
}

void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    finished.assign(actions.size(), false);
    // All children start together, so each records the node as it was before the spawn's first
    // update.
    for (auto& a : actions) a->startWithTarget(t);
}

void Spawn::stop() {
    // Children already finished were stopped in update. The size test covers a stop before any
    // start, when finished is still empty.
    for (size_t i = 0; i < actions.size(); ++i)
        if (i < finished.size() && !finished[i]) actions[i]->stop();
    finished.assign(actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double local = static_cast<double>(t) * duration;
    for (size_t i = 0; i < actions.size() && target != nullptr; ++i) {
        if (finished[i]) continue;
        FiniteTimeAction& a = *actions[i];
        if (t >= 1 || local >= a.getDuration() - kEndSlack) {
            // Marked before the update, since a call-back there may stop the spawn: stop then
            // passes over this child, whose own stop follows below, and the cleared target ends
            // the loop.
            finished[i] = true;
            a.update(1);
            a.stop();
        } else {
            // Progress is on the child's own scale: in a spawn of 1 s, local 0.1 puts a 0.25 s
            // child at 0.4. That child later rests at its end while longer ones go on.
            a.update(static_cast<float>(local / a.getDuration()));
        }
    }
}

std::shared_ptr<Action> Spawn::clone() const {
    return create(cloneAll(actions));
}

Repeat::Repeat(std::shared_ptr<FiniteTimeAction> a, unsigned n)
    : ActionInterval(a ? a->getDuration() * n : 0), inner(std::move(a)), times(n) {}

std::shared_ptr<Repeat> Repeat::create(std::shared_ptr<FiniteTimeAction> a, unsigned n) {
    return std::make_shared<Repeat>(std::move(a), n);
}

void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    completed = 0;
    if (inner && times > 0) inner->startWithTarget(t);
}

void Repeat::stop() {
    // Once the last pass is over, inner has already been stopped in update. Setting completed to
    // times makes a second stop do nothing to inner.
    if (inner && completed < times) inner->stop();
    completed = times;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!inner) return;
    double d = inner->getDuration();
    double local = static_cast<double>(t) * duration;
    // Closes each pass that local has gone past. With an inner duration of 0.5 and four times, t =
    // 0.6 gives local 1.2: two passes are completed and the third gets progress 0.4.
    while (completed < times && target != nullptr) {
        double end = (completed + 1) * d;
        if (t >= 1 || local >= end - kEndSlack) {
            inner->update(1);
            if (target == nullptr) return;
            inner->stop();
            ++completed;
            if (completed < times) inner->startWithTarget(target);
            continue;
        }
        inner->update(static_cast<float>((local - completed * d) / d));
        break;
    }
}

std::shared_ptr<Action> Repeat::clone() const {
    return create(inner ? inner->cloneFinite() : nullptr, times);
}

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<FiniteTimeAction> a) {
    return std::make_shared<RepeatForever>(std::move(a));
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    innerElapsed = 0;
    if (inner) inner->startWithTarget(t);
}

void RepeatForever::stop() {
    if (inner && target) inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner || !target) return;
    double d = inner->getDuration();
    if (d <= 0) {
        // A zero-length action repeats once per frame, never in a busy loop.
        inner->update(1);
        if (target) inner->startWithTarget(target);
        return;
    }
    innerElapsed += dt;
    // Time beyond a pass carries over to the next: with d 0.5 and 0.6 elapsed, one pass ends and
    // the new one gets progress 0.2.
    while (innerElapsed >= d - kEndSlack && target != nullptr) {
        inner->update(1);
        if (target == nullptr) return;
        innerElapsed -= d;
        // The slack lets a pass end slightly early, which would leave a negative remainder and so
        // negative progress.
        if (innerElapsed < 0) innerElapsed = 0;
        inner->startWithTarget(target);
    }
    if (target) inner->update(static_cast<float>(innerElapsed / d));
}

std::shared_ptr<Action> RepeatForever::clone() const {
    return create(inner ? inner->cloneFinite() : nullptr);
}

}  // namespace engine
