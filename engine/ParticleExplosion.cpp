/*
 * Simulates a burst of particles and draws each one as a turned, tinted quad. update() lets
 * particles out at a steady rate until the count or the duration is reached, then moves, recolours
 * and ages the living ones and drops the dead. emit() fixes a particle's whole life at birth as
 * start values plus changes per second, so later setter calls shape new particles, while gravity
 * acts on all of them. draw() reads that state and changes none of it.
 */
#include "engine/ParticleExplosion.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "engine/store/SharedRandom.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// A uniform float in [-1, 1] from the shared generator.
float randomMinus1To1() {
    std::uniform_real_distribution<float> pick(-1.0f, 1.0f);
    return pick(SharedRandom::generator());
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Each channel takes its own draw, even when its variance is 0, so adding or removing a call
// shifts every later number from the shared generator.
Color4F varied(const Color4F& c, const Color4F& var) {
    return Color4F(
        clamp01(c.r + var.r * randomMinus1To1()), clamp01(c.g + var.g * randomMinus1To1()),
        clamp01(c.b + var.b * randomMinus1To1()), clamp01(c.a + var.a * randomMinus1To1()));
}
}  // namespace

ParticleExplosion::ParticleExplosion(int total) : totalParticles(std::max(0, total)) {
    scheduleUpdate();
}

std::shared_ptr<ParticleExplosion> ParticleExplosion::create(int totalParticles) {
    return std::make_shared<ParticleExplosion>(totalParticles);
}

// Lowering the count below what is already out stops the emission; living particles stay until
// their time ends.
void ParticleExplosion::setTotalParticles(int count) {
    totalParticles = std::max(0, count);
}

void ParticleExplosion::setTexture(const std::string& fileName) {
    texture = TextureCache::getInstance().addImage(fileName);
}

void ParticleExplosion::resetSystem() {
    elapsed = 0;
    emitCounter = 0;
    emitted = 0;
    particles.clear();
}

bool ParticleExplosion::isFinished() const {
    return (emitted >= totalParticles || elapsed >= duration) && particles.empty();
}

void ParticleExplosion::onEnter() {
    Node::onEnter();
}

void ParticleExplosion::emit() {
    Particle p;
    // With the default 90 ± 360 every direction can come up; degrees become radians for cos and
    // sin.
    float a = (angle + angleVar * randomMinus1To1()) * kPi / 180.0f;
    float v = speed + speedVar * randomMinus1To1();
    p.vel = Vec2(std::cos(a) * v, std::sin(a) * v);
    p.pos = Vec2(positionVar.x * randomMinus1To1(), positionVar.y * randomMinus1To1());
    // The floor of 0.01 s keeps the divisions by lifetime below away from zero and negative
    // values.
    float lifetime = std::max(0.01f, life + lifeVar * randomMinus1To1());
    p.timeLeft = lifetime;
    p.color = varied(startColor, startColorVar);
    Color4F end = varied(endColor, endColorVar);
    // Change per second: alpha going from 1 to 0 over 1.5 s gives about -0.667.
    p.deltaColor = Color4F((end.r - p.color.r) / lifetime, (end.g - p.color.g) / lifetime,
                           (end.b - p.color.b) / lifetime, (end.a - p.color.a) / lifetime);
    p.size = std::max(0.0f, startSize + startSizeVar * randomMinus1To1());
    // A negative endSize reuses this particle's own varied start size, so deltaSize is 0.
    float endS = endSize < 0 ? p.size : std::max(0.0f, endSize + endSizeVar * randomMinus1To1());
    p.deltaSize = (endS - p.size) / lifetime;
    p.rotation = startSpin + startSpinVar * randomMinus1To1();
    float endR = endSpin + endSpinVar * randomMinus1To1();
    p.deltaRotation = (endR - p.rotation) / lifetime;
    particles.push_back(p);
    ++emitted;
}

void ParticleExplosion::update(float dt) {
    if (emitted < totalParticles && elapsed < duration) {
        // 700 particles over 0.1 s make 7000 a second, so a 0.016 s step adds about 112; the
        // fraction stays in emitCounter for the next step.
        float rate = duration > 0 ? totalParticles / duration : static_cast<float>(totalParticles);
        emitCounter += rate * dt;
        // The last emitting frame lets out whatever is left, so the count is exact.
        if (elapsed + dt >= duration) emitCounter = static_cast<float>(totalParticles - emitted);
        while (emitCounter >= 1 && emitted < totalParticles) {
            emit();
            emitCounter -= 1;
        }
    }
    elapsed += dt;
    // Particles let out just above are moved and aged by this same step.
    for (auto& p : particles) {
        p.timeLeft -= dt;
        p.vel += gravity * dt;
        p.pos += p.vel * dt;
        p.color = Color4F(
            clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
            clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt));
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // The survivors keep their order, and with it the order they are drawn in.
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.timeLeft <= 0; }),
                    particles.end());
    // Comes last, so no member is used after the node has left its parent.
    if (autoRemove && isFinished()) removeFromParent(true);
}

void ParticleExplosion::draw(Renderer& renderer, const AffineTransform& world) {
    if (drawOpacity == 0) return;
    // Height follows the picture's shape: size 10 with a 32 by 64 texture gives a 10 by 20 quad.
    float aspect = texture && texture->getPixelsWide() > 0
                       ? static_cast<float>(texture->getPixelsHigh()) / texture->getPixelsWide()
                       : 1.0f;
    for (const Particle& p : particles) {
        float hw = p.size / 2, hh = p.size * aspect / 2;
        float r = p.rotation * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
        Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        Vec2 quad[4];
        for (int i = 0; i < 4; ++i) {
            // Clockwise spin, like node rotation.
            Vec2 q(local[i].x * cs + local[i].y * sn, -local[i].x * sn + local[i].y * cs);
            quad[i] = world.apply(p.pos + q);
        }
        // Colour parts are clamped to 0..1, so 0.5 under a draw colour of 255 becomes 127.
        Color4B c(static_cast<uint8_t>(p.color.r * drawColor.r),
                  static_cast<uint8_t>(p.color.g * drawColor.g),
                  static_cast<uint8_t>(p.color.b * drawColor.b),
                  static_cast<uint8_t>(p.color.a * drawOpacity));
        if (texture)
            renderer.drawTexture(*texture,
                                 Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                      static_cast<float>(texture->getPixelsHigh())),
                                 false, quad, c, additiveBlend);
        else
            renderer.fillQuad(quad, c);
    }
}

}  // namespace engine
