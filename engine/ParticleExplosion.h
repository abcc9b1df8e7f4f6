// An explosion-style particle emitter: every particle leaves at once from the node's
// position in a random direction, falls under gravity, changes colour and size over
// its life, and the emitter can remove itself when the last one dies. No SDL.
//
// The explosion preset: particles leave within 0.1 s, any direction (angle 90 ± 360°),
// speed 70 ± 40, life 1.5 ± 0.5 s, size 15 ± 10 to the same, white fading to clear.
// Every value can be set before the node enters (or at any time).
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class ParticleExplosion : public Node {
public:
    static std::shared_ptr<ParticleExplosion> create(int totalParticles = 700);
    explicit ParticleExplosion(int totalParticles);

    void setTotalParticles(int count);
    int getTotalParticles() const { return totalParticles; }
    // The particle picture (a file through the search paths); without one particles are
    // drawn as soft squares.
    void setTexture(std::shared_ptr<Texture> texture) { this->texture = std::move(texture); }
    void setTexture(const std::string& fileName);

    void setSpeed(float v) { speed = v; }
    void setSpeedVar(float v) { speedVar = v; }
    void setGravity(const Vec2& g) { gravity = g; }
    // Degrees, counter-clockwise from the x axis (90 is up).
    void setAngle(float v) { angle = v; }
    void setAngleVar(float v) { angleVar = v; }
    void setLife(float v) { life = v; }
    void setLifeVar(float v) { lifeVar = v; }
    void setStartSize(float v) { startSize = v; }
    void setStartSizeVar(float v) { startSizeVar = v; }
    // A negative end size means: the same as the start size.
    void setEndSize(float v) { endSize = v; }
    void setEndSizeVar(float v) { endSizeVar = v; }
    void setStartColor(const Color4F& c) { startColor = c; }
    void setStartColorVar(const Color4F& c) { startColorVar = c; }
    void setEndColor(const Color4F& c) { endColor = c; }
    void setEndColorVar(const Color4F& c) { endColorVar = c; }
    void setStartSpin(float v) { startSpin = v; }
    void setStartSpinVar(float v) { startSpinVar = v; }
    void setEndSpin(float v) { endSpin = v; }
    void setEndSpinVar(float v) { endSpinVar = v; }
    // Seconds during which particles are emitted.
    void setDuration(float v) { duration = v; }
    void setPositionVar(const Vec2& v) { positionVar = v; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove = remove; }
    void setAdditiveBlending(bool additive) { additiveBlend = additive; }

    // Particles alive now; the emitter is finished when its duration has passed and
    // none is left.
    int getParticleCount() const { return static_cast<int>(particles.size()); }
    bool isFinished() const;
    // Starts again from the beginning.
    void resetSystem();

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    struct Particle {
        Vec2 pos;
        Vec2 vel;
        Color4F color;
        Color4F deltaColor;
        float size;
        float deltaSize;
        float rotation;
        float deltaRotation;
        float timeLeft;
    };
    void emit();

    int totalParticles;
    std::shared_ptr<Texture> texture;
    float speed = 70, speedVar = 40;
    Vec2 gravity;
    float angle = 90, angleVar = 360;
    float life = 1.5f, lifeVar = 0.5f;
    float startSize = 15, startSizeVar = 10, endSize = -1, endSizeVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    float duration = 0.1f;
    Vec2 positionVar;
    bool autoRemove = false;
    bool additiveBlend = false;
    float elapsed = 0;
    float emitCounter = 0;
    int emitted = 0;
    std::vector<Particle> particles;
};

}  // namespace engine
