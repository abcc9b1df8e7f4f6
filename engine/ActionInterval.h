// Timed actions: moves, Bézier paths, rotations, scales, fades, tints, delays and the
// combinators (sequence, spawn, repeat). No SDL.
//
// Timing: each frame adds dt to the elapsed time; the action shows progress
// elapsed / duration and ends exactly at its end state (a 0.5 s move is halfway after
// 0.25 s of frames and at its target after 0.5 s). Elapsed time left over when an
// action of a sequence ends carries into the next one.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/Vec2.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed); }

protected:
    explicit ActionInterval(float d) : FiniteTimeAction(d) {}

private:
    double elapsed = 0;
};

// Moves the anchor to an absolute position.
class MoveTo : public ActionInterval {
public:
    static std::shared_ptr<MoveTo> create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    MoveTo(float d, const Vec2& p) : ActionInterval(d), end(p) {}

private:
    Vec2 end;
    Vec2 start;
};

// Moves by an offset; several MoveBy on one node add up.
class MoveBy : public ActionInterval {
public:
    static std::shared_ptr<MoveBy> create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    MoveBy(float d, const Vec2& dp) : ActionInterval(d), delta(dp) {}

private:
    Vec2 delta;
    float done = 0;
};

// A cubic Bézier curve from the node's position through two control points.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

class BezierTo : public ActionInterval {
public:
    static std::shared_ptr<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    BezierTo(float d, const BezierConfig& c) : ActionInterval(d), config(c) {}

private:
    BezierConfig config;
    Vec2 start;
};

// Rotates by an angle in degrees, clockwise, in the screen plane or (createAboutY)
// about the vertical axis. Several on one node add up.
class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    static std::shared_ptr<RotateBy> createAboutY(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    RotateBy(float d, float deg, bool y) : ActionInterval(d), angle(deg), aboutY(y) {}

private:
    float angle;
    bool aboutY;
    float done = 0;
};

// Rotates to an absolute angle in the screen plane.
class RotateTo : public ActionInterval {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    RotateTo(float d, float deg) : ActionInterval(d), end(deg) {}

private:
    float end;
    float start = 0;
};

class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), endX(sx), endY(sy) {}

private:
    float endX, endY;
    float startX = 1, startY = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ActionInterval {
public:
    static std::shared_ptr<ScaleBy> create(float duration, float factor);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    ScaleBy(float d, float f) : ActionInterval(d), factor(f) {}

private:
    float factor;
    float startX = 1, startY = 1;
};

// Fades the node's own opacity (children follow through cascading).
class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    FadeTo(float d, uint8_t o) : ActionInterval(d), end(o) {}

private:
    uint8_t end;
    uint8_t start = 255;
};

// Fades from the current opacity to 255.
class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    std::shared_ptr<Action> clone() const override;
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

// Fades from the current opacity to 0.
class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    std::shared_ptr<Action> clone() const override;
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

// Changes the node's colour to a target colour.
class TintTo : public ActionInterval {
public:
    static std::shared_ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    static std::shared_ptr<TintTo> create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    TintTo(float d, const Color3B& c) : ActionInterval(d), end(c) {}

private:
    Color3B end;
    Color3B start;
};

// Does nothing for a while; the spacer of sequences.
class DelayTime : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> create(float duration);
    void update(float) override {}
    std::shared_ptr<Action> clone() const override;
    explicit DelayTime(float d) : ActionInterval(d) {}
};

// Runs actions one after the other; an instant action (a call-back) fires once, when
// the time reaches it.
class Sequence : public ActionInterval {
public:
    static std::shared_ptr<Sequence> create(std::vector<std::shared_ptr<FiniteTimeAction>> actions);
    template <class... A>
    static std::shared_ptr<Sequence> create(const std::shared_ptr<A>&... actions) {
        return create(std::vector<std::shared_ptr<FiniteTimeAction>>{actions...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    explicit Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> actions);

private:
    std::vector<std::shared_ptr<FiniteTimeAction>> actions;
    std::vector<float> starts;
    size_t next = 0;       // first action not finished yet
    bool started = false;  // actions[next] has been started
};

// Runs actions at the same time; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static std::shared_ptr<Spawn> create(std::vector<std::shared_ptr<FiniteTimeAction>> actions);
    template <class... A>
    static std::shared_ptr<Spawn> create(const std::shared_ptr<A>&... actions) {
        return create(std::vector<std::shared_ptr<FiniteTimeAction>>{actions...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    explicit Spawn(std::vector<std::shared_ptr<FiniteTimeAction>> actions);

private:
    std::vector<std::shared_ptr<FiniteTimeAction>> actions;
    std::vector<bool> finished;
};

// Runs an action a number of times.
class Repeat : public ActionInterval {
public:
    static std::shared_ptr<Repeat> create(std::shared_ptr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    Repeat(std::shared_ptr<FiniteTimeAction> a, unsigned n);

private:
    std::shared_ptr<FiniteTimeAction> inner;
    unsigned times;
    unsigned completed = 0;
};

// Runs an action again and again until stopped; never done.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    std::shared_ptr<Action> clone() const override;
    explicit RepeatForever(std::shared_ptr<FiniteTimeAction> a) : inner(std::move(a)) {}

private:
    std::shared_ptr<FiniteTimeAction> inner;
    double innerElapsed = 0;
};

}  // namespace engine
