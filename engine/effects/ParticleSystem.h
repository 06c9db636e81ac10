#pragma once
// Particle emitters loaded from particle plists (the usual emitter keys: gravity or radius mode, speed,
// angle, life, sizes, colours and rotations with their variances, emission rate from total particles and
// life, duration, blend function, texture file name or embedded picture data).
#include <string>
#include <vector>

#include "base/Random.h"
#include "render/Texture.h"
#include "scene/Node.h"

namespace eng {

class PlistValue;
class ParticleBatchNode;

class ParticleSystem : public Node {
  public:
    enum class Mode { Gravity, Radius };
    // Free: particles stay where they were emitted when the emitter moves; Relative and Grouped: they
    // move with it.
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinity = -1;

    // A broken or missing plist logs a line and gives an emitter that emits nothing.
    static ParticleSystem* create(const std::string& plist);
    static ParticleSystem* createWithTotalParticles(unsigned count);
    bool init() override;
    bool initWithFile(const std::string& plist);
    bool initWithDictionary(const PlistValue& dict, const std::string& directory);

    const char* className() const override { return "ParticleSystem"; }
    std::string pictureName() const override { return textureName_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const DrawState& state) override;

    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    unsigned getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(unsigned count);
    float getEmissionRate() const { return emissionRate_; }
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }
    void setBlendAdditive(bool additive) { additive_ = additive; }
    bool isBlendAdditive() const { return additive_; }

    ParticleSystem() = default;

  private:
    friend class ParticleBatchNode;
    struct Particle {
        Vec2 pos, startPos, dir;
        float life = 0;
        float color[4] = {1, 1, 1, 1}, deltaColor[4] = {0, 0, 0, 0};
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    void emit();
    float random();  // -1..1
    Vec2 emitterOrigin() const;

    std::vector<Particle> particles_;
    Random rng_{20240917u};
    Ptr<Texture> texture_;
    std::string textureName_;
    Mode mode_ = Mode::Gravity;
    PositionType positionType_ = PositionType::Free;
    unsigned totalParticles_ = 0;
    float emissionRate_ = 0, emitCounter_ = 0, elapsed_ = 0, duration_ = kDurationInfinity;
    bool active_ = true, autoRemove_ = false, additive_ = false;
    Vec2 sourcePosition_, posVar_, gravity_;
    float angle_ = 0, angleVar_ = 0, speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float life_ = 0, lifeVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float startColor_[4] = {1, 1, 1, 1}, startColorVar_[4] = {0, 0, 0, 0};
    float endColor_[4] = {1, 1, 1, 1}, endColorVar_[4] = {0, 0, 0, 0};
    float maxRadius_ = 0, maxRadiusVar_ = 0, minRadius_ = 0, rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
};

// Draws the particle systems added to it, with at most `capacity` particles alive among them.
class ParticleBatchNode : public Node {
  public:
    static ParticleBatchNode* create(const std::string& textureFile, unsigned capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture* texture, unsigned capacity = 500);
    using Node::init;
    bool init(Texture* texture, unsigned capacity);
    const char* className() const override { return "ParticleBatchNode"; }
    unsigned getCapacity() const { return capacity_; }
    Texture* getTexture() const { return texture_.get(); }
    // Particles alive in the systems of this batch.
    size_t particleCount() const;

    ParticleBatchNode() = default;

  private:
    Ptr<Texture> texture_;
    unsigned capacity_ = 500;
};

}  // namespace eng
