/*
 * Checks grid effects and particle systems by the pixels they leave on the stage. GridEffectTest
 * runs an action on a striped card in steps of 1/60 s and compares each frame with one taken
 * before the action began; other tests probe points whose colour follows from the turn angle. The
 * particle tests build systems from a plist file or a dictionary, then count live particles and
 * lit pixels, or look at the texture that was loaded.
 */
#include <SDL_image.h>

#include "RenderFixture.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "effects/OrbitCamera.h"
#include "effects/ParticleSystem.h"
#include "effects/Ripple3D.h"
#include "platform/Plist.h"
#include "sprites/Sprite.h"

using namespace media_test;
using eng::Vec2;

namespace {
// Stripes 8 wide, so that any shift of the picture changes pixels.
Rgba stripes(int x, int) {
    // Integer division groups the columns: x from 0 to 7 is green, 8 to 15 red, 16 to 23 green
    // again.
    return (x / 8) % 2 ? kRed : kGreen;
}
}  // namespace

class GridEffectTest : public RenderTest {
  protected:
    // Runs the action on a striped card at the centre and compares the frames while it runs and after it
    // ends with the untouched card.
    void runOnCard(const std::function<eng::Action*()>& makeAction, bool endsUntouched) {
        picture("card.png", 200, 300, stripes);
        card = eng::Sprite::create("card.png");
        card->setPosition(320, 480);
        scene->addChild(card.get());
        // Draws the card once without advancing time, so that the reference frame shows it at
        // rest.
        step(0);
        Frame untouched = frame();
        card->runAction(makeAction());
        int changedFrames = 0;
        // Sixty steps cover the one second that the actions passed in last, so makeAction should
        // return an action of that length.
        for (int i = 0; i < 60; ++i) {
            step(1.0f / 60);
            if (!frame().sameAs(untouched)) ++changedFrames;
        }
        // More than half the frames must differ, so an effect that only flickers briefly fails.
        // Equality is allowed in some, as an effect may pass close to the resting picture.
        EXPECT_GT(changedFrames, 30);
        // Sixty float steps of 1/60 may not add up to exactly one second. The extra steps make
        // sure the action has ended before the last frame is taken.
        step(1.0f / 60);
        step(1.0f / 60);
        Frame after = frame();
        if (endsUntouched) {
            // The grid has to be gone from the node, not merely flat, and no pixel's colour may
            // differ.
            EXPECT_EQ(nullptr, card->grid());
            EXPECT_EQ(0, after.differingPixels(untouched));
        }
    }
    eng::Ptr<eng::Sprite> card;
};

TEST_F(GridEffectTest, RippleChangesPixelsOverTimeAndEndsOnTheUntouchedPicture) {
    runOnCard([] { return eng::Ripple3D::create(1.0f, eng::Size(30, 30), Vec2(320, 480), 600, 2, 40); },
              true);
}

TEST_F(GridEffectTest, FlipTurningInEndsOnTheUntouchedPicture) {
    // Starts at 270 degrees and turns by 90, ending at 360, which is face-on again.
    runOnCard([] { return eng::OrbitCamera::create(1.0f, 1, 0, 270, 90, 0, 0); }, true);
}

TEST_F(GridEffectTest, FlipTurningOutStaysEdgeOn) {
    // Starts face-on and stops at 90 degrees, so the card must not return to its untouched look
    // and only the count of changed frames is checked inside.
    runOnCard([] { return eng::OrbitCamera::create(1.0f, 1, 0, 0, 90, 0, 0); }, false);
    // Edge-on at 90 degrees: nothing of the card is left but a sliver at its centre line.
    Frame f = frame();
    // The untouched card spans x from 220 to 420, so both probes would hit it if it were not
    // edge-on.
    EXPECT_EQ(kBlack, f.at(260, 480));
    EXPECT_EQ(kBlack, f.at(380, 480));
}

TEST_F(GridEffectTest, HalfTurnedCardIsNarrowerThanTheCard) {
    picture("card.png", 200, 300, stripes);
    eng::Sprite* s = eng::Sprite::create("card.png");
    s->setPosition(320, 480);
    scene->addChild(s);
    s->runAction(eng::OrbitCamera::create(1.0f, 1, 0, 0, 60, 0, 0));
    for (int i = 0; i < 61; ++i) step(1.0f / 60);
    Frame f = frame();
    // cos 60 = 0.5: about 100 wide around the centre, still as high as the card.
    EXPECT_NE(kBlack, f.at(320, 480));
    // A half-width card reaches from about 270 to 370. Thus 275 is still on it, while 250 and 390
    // lie outside, though the unturned card would cover them.
    EXPECT_NE(kBlack, f.at(275, 480));
    EXPECT_EQ(kBlack, f.at(250, 480));
    EXPECT_EQ(kBlack, f.at(390, 480));
    // The card's top edge is at 480 + 150 = 630, so y = 620 is covered only if the height has not
    // shrunk.
    EXPECT_NE(kBlack, f.at(320, 620));
}

TEST_F(RenderTest, ParticlesFromAPlistEmitFallAndStayWithinTheBatchCapacity) {
    TempContent content;
    content.write("snow.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>200</integer>
<key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer>
<key>angle</key><real>270</real><key>angleVariance</key><real>10</real>
<key>speed</key><real>60</real><key>speedVariance</key><real>10</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-20</real>
<key>particleLifespan</key><real>2</real><key>particleLifespanVariance</key><real>0.5</real>
<key>startParticleSize</key><real>8</real><key>finishParticleSize</key><real>4</real>
<key>sourcePositionVariancex</key><real>200</real><key>sourcePositionVariancey</key><real>0</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real><key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real><key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>0.5</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>771</integer>
<key>textureFileName</key><string>flake.png</string>
</dict></plist>)");
    // No flake.png is written to disk, so the picture must be in the texture cache before the
    // plist names it.
    picture("flake.png", 8, 8, [](int, int) { return Rgba{255, 255, 255, 255}; });
    eng::ParticleSystem* snow = eng::ParticleSystem::create("snow.plist");
    EXPECT_EQ(200u, snow->getTotalParticles());
    // 200 particles over a mean life of 2 s.
    EXPECT_FLOAT_EQ(100, snow->getEmissionRate());  // total / life
    EXPECT_NE(nullptr, snow->getTexture());
    snow->setPosition(320, 900);
    // The batch holds fewer particles than the system's own maximum of 200, so that the batch's
    // limit is the one reached.
    eng::ParticleBatchNode* batch = eng::ParticleBatchNode::createWithTexture(snow->getTexture(), 50);
    batch->addChild(snow);
    scene->addChild(batch, 10);
    for (int i = 0; i < 60; ++i) step(1.0f / 60);
    // One second at 100 a second would give about 100 particles, and none dies before 1.5 s, so 50
    // is the batch's capacity at work.
    EXPECT_EQ(50u, snow->getParticleCount());
    Frame f = frame();
    int lit = 0;
    for (int y = 700; y < 960; ++y)
        for (int x = 100; x < 540; ++x) lit += f.at(x, y).r > 128;
    EXPECT_GT(lit, 100);
    int below = 0;  // nothing has fallen to the bottom of the screen yet
    // The fastest particles fall about 70 + 20 / 2 = 80 units in this second, from y = 900 to
    // about 820, far above this band.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 640; ++x) below += f.at(x, y).r > 0;
    EXPECT_EQ(0, below);
    snow->stopSystem();
    // Three seconds outlast the longest life of 2.5 s, so every particle emitted before the stop
    // has died.
    for (int i = 0; i < 180; ++i) step(1.0f / 60);
    EXPECT_EQ(0u, snow->getParticleCount());
}

TEST_F(RenderTest, ParticlePlistWithEmbeddedPictureOrBrokenData) {
    // An 8x8 PNG, gzipped and Base64'd as particle designers embed it, comes from the data.
    SDL_Surface* flake = makePicture(8, 8, [](int, int) { return kBlue; });
    TempContent content;
    ASSERT_EQ(0, IMG_SavePNG(flake, content.file("flake.png").c_str()));
    SDL_FreeSurface(flake);
    // The PNG is deleted once encoded, so that the texture can come only from the embedded data.
    // With -w0 the Base64 stays on one line.
    std::string cmd =
        "cd '" + content.path + "' && gzip -c flake.png | base64 -w0 > flake.b64 && rm flake.png";
    ASSERT_EQ(0, std::system(cmd.c_str()));
    std::string b64;
    ASSERT_TRUE(eng::FileUtils::readFile(content.file("flake.b64"), b64));
    eng::PlistValue dict = eng::PlistValue::makeDict();
    dict.set("maxParticles", eng::PlistValue::makeInteger(10));
    dict.set("particleLifespan", eng::PlistValue::makeReal(1));
    dict.set("textureFileName", eng::PlistValue::makeString("embedded_flake.png"));
    dict.set("textureImageData", eng::PlistValue::makeString(b64));
    eng::ParticleSystem* system = eng::ParticleSystem::createWithTotalParticles(0);
    system->initWithDictionary(dict, "");
    ASSERT_NE(nullptr, system->getTexture());
    EXPECT_EQ(kBlue, (Rgba{system->getTexture()->pixelAt(3, 3).r, system->getTexture()->pixelAt(3, 3).g,
                           system->getTexture()->pixelAt(3, 3).b, 255}));

    LogCapture log;
    // A new name, so that a texture kept under the first one cannot stand in for the broken data.
    dict.set("textureFileName", eng::PlistValue::makeString("other.png"));
    dict.set("textureImageData", eng::PlistValue::makeString("H4sIAAAAAAAAA////"));
    eng::ParticleSystem* broken = eng::ParticleSystem::createWithTotalParticles(0);
    broken->initWithDictionary(dict, "");
    EXPECT_EQ(nullptr, broken->getTexture());
    EXPECT_EQ(1u, log.lines.size());
    // A missing plist still yields a system object, one that is not active, and the file name is
    // logged.
    eng::ParticleSystem* missing = eng::ParticleSystem::create("no_such.plist");
    EXPECT_FALSE(missing->isActive());
    EXPECT_EQ(1, log.count("missing file no_such.plist"));
}

TEST_F(GridEffectTest, APlainNodeTurnsTheAreaOfItsChildren) {
    picture("card.png", 200, 300, stripes);
    eng::Node* holder = eng::Node::create();  // no size of its own
    eng::Sprite* face = eng::Sprite::create("card.png");
    // With its anchor at the corner, the face covers x from 220 to 420 and its left edge lies on
    // the holder's origin.
    face->setAnchorPoint(Vec2(0, 0));
    holder->addChild(face);
    holder->setPosition(220, 330);
    scene->addChild(holder);
    holder->runAction(eng::OrbitCamera::create(1.0f, 1, 0, 0, 60, 0, 0));
    // Half of the action's second, so about 30 of the 60 degrees. cos 30 = 0.87 leaves the card
    // about 173 wide, from 220 to roughly 393, which puts 400 just outside. Turned about its
    // centre instead, it would begin near 233 and miss the probe at 230.
    for (int i = 0; i < 30; ++i) step(1.0f / 60);
    Frame f = frame();
    EXPECT_NE(kBlack, f.at(230, 480));  // the left edge, turned about the holder's origin
    EXPECT_EQ(kBlack, f.at(400, 480));
}
