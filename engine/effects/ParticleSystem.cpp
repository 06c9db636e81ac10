/*
 * Simulates and draws particle emitters set up from a property list. Loading fills in base values
 * and variances, finds the texture and resets the emitter; each update then emits new particles,
 * ages and moves the living ones and drops the dead, and draw turns what is left into one batch of
 * triangles. A particle gets its random values and its rates of change at birth, so later changes
 * to the emitter's settings mostly touch new particles. An emitter whose parent is a
 * ParticleBatchNode also shares that node's capacity with its siblings.
 */
#include "effects/ParticleSystem.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/Plist.h"
#include "sprites/TextureCache.h"

namespace eng {

namespace {

constexpr float kRadians = static_cast<float>(M_PI) / 180.0f;
constexpr size_t kMaxInflated = 16u << 20;  // an embedded picture larger than this is refused

// Collects 6 bits per character and writes a byte whenever 8 are there. "TQ==" gives 19 and 16, so
// 12 bits: the top 8 are 77, the letter M, and the 4 left over are dropped.
std::string decodeBase64(const std::string& in) {
    static int table[256];
    static bool ready = false;
    if (!ready) {
        for (int& v : table) v = -1;
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
        ready = true;
    }
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char c : in) {
        int v = table[c];
        if (v < 0) continue;  // whitespace, padding
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// Inflates gzip or zlib data; empty on failure or when the result would pass kMaxInflated.
std::string inflateData(const std::string& in) {
    z_stream z{};
    // Adding 32 to the window bits makes zlib tell gzip and zlib headers apart by itself.
    if (inflateInit2(&z, 32 + MAX_WBITS) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        // Input that ends too early also lands here, with Z_BUF_ERROR. Only Z_STREAM_END counts as
        // success in the end, so partial output is never returned.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - z.avail_out);
        // Checked after each chunk, so the output passes the limit by at most one chunk. The error
        // code replaces even a Z_STREAM_END, which makes the result empty.
        if (out.size() > kMaxInflated) {
            rc = Z_MEM_ERROR;
            break;
        }
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string();
}

float clamp01(float v) {
    return std::max(0.0f, std::min(1.0f, v));
}

}  // namespace

// The result of loading is not passed on: an unreadable file gives an emitter that is not active,
// rather than null.
ParticleSystem* ParticleSystem::create(const std::string& plist) {
    auto* system = new ParticleSystem();
    system->init();
    system->initWithFile(plist);
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned count) {
    auto* system = new ParticleSystem();
    system->init();
    system->setTotalParticles(count);
    system->autorelease();
    return system;
}

bool ParticleSystem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// Sets the cap only. The emission rate is not worked out again, and when the cap is lowered the
// living particles stay; update() emits no more until their number falls below it.
void ParticleSystem::setTotalParticles(unsigned count) {
    totalParticles_ = std::min(count, 100000u);
    particles_.reserve(totalParticles_);
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    PlistValue dict = PlistValue::load(plist);
    if (!dict.isDict()) {
        active_ = false;
        return false;
    }
    // The directory keeps its slash: "fx/fire.plist" gives "fx/". A name without a slash gives an
    // empty one, and then no picture is looked for beside the file.
    size_t slash = plist.rfind('/');
    return initWithDictionary(dict, slash == std::string::npos ? std::string() : plist.substr(0, slash + 1));
}

bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& directory) {
    auto f = [&](const char* key, float fallback = 0) { return d.has(key) ? d[key].asFloat() : fallback; };
    // Negative counts become 0 before the cast, as converting a negative float to unsigned is
    // undefined.
    setTotalParticles(static_cast<unsigned>(std::max(0.0f, f("maxParticles"))));
    duration_ = f("duration", kDurationInfinity);
    mode_ = static_cast<int>(f("emitterType")) == 1 ? Mode::Radius : Mode::Gravity;
    int positionType = static_cast<int>(f("positionType"));
    positionType_ = positionType == 1   ? PositionType::Relative
                    : positionType == 2 ? PositionType::Grouped
                                        : PositionType::Free;
    // The file's source position places the emitter (callers usually move it afterwards).
    setPosition(Vec2(f("sourcePositionx"), f("sourcePositiony")));
    // The file's position has gone to the node itself; keeping it here as well would shift the
    // particles twice.
    sourcePosition_ = Vec2();
    posVar_ = Vec2(f("sourcePositionVariancex"), f("sourcePositionVariancey"));
    angle_ = f("angle");
    angleVar_ = f("angleVariance");
    speed_ = f("speed");
    speedVar_ = f("speedVariance");
    gravity_ = Vec2(f("gravityx"), f("gravityy"));
    radialAccel_ = f("radialAcceleration");
    radialAccelVar_ = f("radialAccelVariance");
    tangentialAccel_ = f("tangentialAcceleration");
    tangentialAccelVar_ = f("tangentialAccelVariance");
    life_ = f("particleLifespan");
    lifeVar_ = f("particleLifespanVariance");
    startSize_ = f("startParticleSize");
    startSizeVar_ = f("startParticleSizeVariance");
    // -1, also the value for a missing key, means that a particle keeps its starting size; emit()
    // tests for it.
    endSize_ = f("finishParticleSize", -1);
    endSizeVar_ = f("finishParticleSizeVariance");
    startSpin_ = f("rotationStart");
    startSpinVar_ = f("rotationStartVariance");
    endSpin_ = f("rotationEnd");
    endSpinVar_ = f("rotationEndVariance");
    const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        std::string c = channels[i];
        startColor_[i] = f(("startColor" + c).c_str(), 1);
        startColorVar_[i] = f(("startColorVariance" + c).c_str());
        endColor_[i] = f(("finishColor" + c).c_str(), 1);
        endColorVar_[i] = f(("finishColorVariance" + c).c_str());
    }
    maxRadius_ = f("maxRadius");
    maxRadiusVar_ = f("maxRadiusVariance");
    minRadius_ = f("minRadius");
    rotatePerSecond_ = f("rotatePerSecond");
    rotatePerSecondVar_ = f("rotatePerSecondVariance");
    // Only a destination of 1 selects additive blending. Any other value, or none, gives plain
    // alpha blending.
    additive_ = static_cast<int>(f("blendFuncDestination", 771)) == 1;
    // Emits as many per second as keeps the emitter about full: 200 particles living 4 seconds
    // need 50 per second. The test avoids dividing by a life of zero.
    emissionRate_ = life_ > 0 ? totalParticles_ / life_ : static_cast<float>(totalParticles_);

    textureName_ = d["textureFileName"].asString();
    Texture* texture = nullptr;
    if (!textureName_.empty()) {
        std::string beside = directory + textureName_;
        bool besideExists = !directory.empty() && FileUtils::instance().isFileExist(beside);
        // A file beside the list wins over one found by the name alone. A picture already cached
        // under that name will do too, and with no embedded data the name is tried whatever the
        // checks said.
        if (besideExists || FileUtils::instance().isFileExist(textureName_) ||
            TextureCache::instance().textureForKey(textureName_) || !d.has("textureImageData"))
            texture = TextureCache::instance().addImage(besideExists ? beside : textureName_);
    }
    if (!texture && d.has("textureImageData")) {
        // A picture without a name is cached under this emitter's address, so two such emitters
        // alive together do not share a key.
        std::string key = textureName_.empty()
                              ? "particle-data:" + std::to_string(reinterpret_cast<uintptr_t>(this))
                              : textureName_;
        // Looked up before decoding, so emitters naming the same embedded picture decode it once
        // while it stays cached.
        texture = TextureCache::instance().textureForKey(key);
        if (!texture) {
            std::string bytes = decodeBase64(d["textureImageData"].asString());
            std::string image = inflateData(bytes);
            if (image.empty()) image = bytes;  // not compressed
            texture = TextureCache::instance().addImageData(key, image);
            if (!texture) log("particles: cannot read the embedded picture of %s", textureName_.c_str());
        }
    }
    texture_ = texture;
    // Comes last, since whether the emitter is active depends on the particle count read above.
    resetSystem();
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// A factor from -1 to 1 for the variances: an angle of 90 with a variance of 10 gives 80 to 100.
float ParticleSystem::random() {
    return rng_.uniformReal(-1.0f, 1.0f);
}

// Ends the emission only; living particles go on until their time is up. resetSystem() by contrast
// drops them at once.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = totalParticles_ > 0;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Stored in each particle at birth. A free particle therefore stays behind when the emitter moves,
// while the others follow it through the transform used in draw(). Relative and grouped emitters
// are treated alike.
Vec2 ParticleSystem::emitterOrigin() const {
    // Free particles live in design space; the others in the emitter's own space.
    return positionType_ == PositionType::Free ? convertToWorldSpace(getAnchorPointInPoints())
                                               : getAnchorPointInPoints();
}

void ParticleSystem::emit() {
    Particle p;
    // Two statements: the order of a call's arguments is the compiler's, and the draws must come in
    // the same order on every build.
    const float offsetX = posVar_.x * random();
    const float offsetY = posVar_.y * random();
    p.pos = sourcePosition_ + Vec2(offsetX, offsetY);
    p.startPos = emitterOrigin();
    p.life = std::max(0.0f, life_ + lifeVar_ * random());
    // Leaves before the divisions by life below. The particle is not added, though its share of
    // the emission time is still spent.
    if (p.life <= 0) return;
    for (int i = 0; i < 4; ++i) {
        float start = clamp01(startColor_[i] + startColorVar_[i] * random());
        float end = clamp01(endColor_[i] + endColorVar_[i] * random());
        p.color[i] = start;
        // Change per second: from 1 to 0 over a life of 2 seconds is -0.5.
        p.deltaColor[i] = (end - start) / p.life;
    }
    float startSize = std::max(0.0f, startSize_ + startSizeVar_ * random());
    p.size = startSize;
    if (endSize_ != -1) {
        float endSize = std::max(0.0f, endSize_ + endSizeVar_ * random());
        p.deltaSize = (endSize - startSize) / p.life;
    }
    float startSpin = startSpin_ + startSpinVar_ * random();
    float endSpin = endSpin_ + endSpinVar_ * random();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / p.life;
    float a = (angle_ + angleVar_ * random()) * kRadians;
    if (mode_ == Mode::Gravity) {
        float s = speed_ + speedVar_ * random();
        p.dir = Vec2(std::cos(a), std::sin(a)) * s;
        p.radialAccel = radialAccel_ + radialAccelVar_ * random();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random();
    } else {
        float startRadius = maxRadius_ + maxRadiusVar_ * random();
        p.radius = startRadius;
        // Reaches the minimum radius just as the life ends: from 100 to 20 in 4 seconds is -20 per
        // second.
        p.deltaRadius = (minRadius_ - startRadius) / p.life;
        p.angle = a;
        // Holds radians per second despite its name, as update() adds it straight to an angle in
        // radians.
        p.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * random()) * kRadians;
    }
    particles_.push_back(p);
}

// Emits first and then ages all particles, so one born in this call already loses dt of its life
// and moves by it.
void ParticleSystem::update(float dt) {
    if (dt <= 0) return;
    size_t limit = totalParticles_;
    if (auto* batch = dynamic_cast<ParticleBatchNode*>(getParent())) {
        // The batch's count includes this emitter's own particles, so they are taken off. With a
        // capacity of 500 and 450 held by others, 50 are left for this one. The comparison keeps
        // the unsigned subtraction from wrapping when the others already fill the batch.
        size_t others = batch->particleCount() - particles_.size();
        limit = std::min(limit, batch->getCapacity() > others ? batch->getCapacity() - others : size_t(0));
    }
    if (active_ && emissionRate_ > 0) {
        float interval = 1.0f / emissionRate_;
        emitCounter_ += dt;
        // Time not yet used carries over to the next frame: at 50 per second and a dt of 0.05, two
        // particles are emitted and 0.01 stays in the counter.
        while (particles_.size() < limit && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
        // Still more than an interval here means the limit stopped the loop. The backlog is cut to
        // a fraction of an interval, or a burst would follow once room appeared.
        if (emitCounter_ > interval) emitCounter_ = std::fmod(emitCounter_, interval);
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && elapsed_ > duration_) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle takes the place of the dead one, and the index stays put so that
            // the moved one is updated too. This is cheap but changes the drawing order.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == Mode::Gravity) {
            Vec2 radial;
            // The position is relative to the birth origin. Exactly on it there is no direction,
            // so radial and tangential pull are zero there and only gravity acts.
            float len = p.pos.length();
            if (len > 0) radial = p.pos / len;
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
            // Velocity changes before position, so the new velocity already counts in this step.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Replaces the position outright, so the random offset given at birth has no effect in
            // this mode. Angle 0 with radius 10 lies at (-10, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        for (int c = 0; c < 4; ++c) p.color[c] = clamp01(p.color[c] + p.deltaColor[c] * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Also covers an emitter whose last particle died in this very call. One that has stopped but
    // still has living particles waits.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // The parent may hold the last reference; this one keeps the object alive until the
        // removal has returned.
        Ptr<Node> keep(this);
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer* renderer, const DrawState& state) {
    if (particles_.empty() || state.opacity == 0) return;
    std::vector<Renderer::Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    // Particles of a free emitter are in design space, the others in the emitter's.
    AffineTransform toDesign =
        positionType_ == PositionType::Free ? AffineTransform::identity() : state.transform;
    float opacity = state.opacity / 255.0f;
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        Vec2 centre = p.startPos + p.pos;
        float half = p.size / 2;
        // The sign is turned so that positive degrees rotate clockwise with y pointing up.
        float c = std::cos(-p.rotation * kRadians), s = std::sin(-p.rotation * kRadians);
        Vec2 corner[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        // v runs against y: the corners with the smaller y take v = 1.
        static const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        auto channel = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255)); };
        // The node's tint and opacity scale the particle's own colour: 0.5 under a tint of 128
        // gives about 0.251, stored as 64.
        Color4B color(channel(p.color[0] * state.color.r / 255.0f),
                      channel(p.color[1] * state.color.g / 255.0f),
                      channel(p.color[2] * state.color.b / 255.0f), channel(p.color[3] * opacity));
        int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 q(corner[k].x * c - corner[k].y * s + centre.x,
                   corner[k].x * s + corner[k].y * c + centre.y);
            vertices.push_back({toDesign.apply(q), uv[k], color});
        }
        // Two triangles sharing a diagonal; the second particle drawn starts at vertex 4 and gets
        // 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    // Happens when every living particle has shrunk to size zero.
    if (vertices.empty()) return;
    renderer->drawTriangles(texture_.get(), vertices.data(), static_cast<int>(vertices.size()),
                            indices.data(), static_cast<int>(indices.size()),
                            additive_ ? Renderer::Blend::Additive : Renderer::Blend::Alpha);
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& textureFile, unsigned capacity) {
    return createWithTexture(TextureCache::instance().addImage(textureFile), capacity);
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture* texture, unsigned capacity) {
    auto* batch = new ParticleBatchNode();
    batch->init(texture, capacity);
    batch->autorelease();
    return batch;
}

// The capacity is only stored here; each child emitter reads it in its own update() and holds back
// accordingly.
bool ParticleBatchNode::init(Texture* texture, unsigned capacity) {
    if (!Node::init()) return false;
    texture_ = texture;
    capacity_ = capacity;
    return true;
}

// Counts direct children only and skips those that are not emitters. The sum is made afresh on
// each call, so it follows emissions made earlier in the same frame.
size_t ParticleBatchNode::particleCount() const {
    size_t n = 0;
    for (Node* child : getChildren())
        if (auto* system = dynamic_cast<ParticleSystem*>(child)) n += system->getParticleCount();
    return n;
}

}  // namespace eng
