/*
 * Builds the backdrop as one sprite tree: the sky, clouds and plant hang from the background
 * picture, so moving or removing the returned sprite takes them all along.
 */
#include "ui/HomeScenery.h"

#include "actions/ActionInterval.h"
#include "foundation/BoPoint.h"
#include "sprites/Sprite.h"
#include "ui/FrameSheets.h"

namespace {

// Drifts 300 units one way over `outward` seconds and back over 20, for ever.
void drift(eng::Sprite* cloud, float outward, bool left) {
    // To the left a cloud moves by -300 and then +300, so each round ends where it began and
    // repeating it does not carry the cloud away.
    const float dx = left ? -300.0f : 300.0f;
    cloud->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(outward, eng::Vec2(dx, 0)), eng::MoveBy::create(20, eng::Vec2(-dx, 0)))));
}

}  // namespace

eng::Sprite* HomeScenery::add(eng::Node* parent, int year, const Look& look) {
    auto frame = [&look](const std::string& name) {
        return look.languageFrames ? FrameSheets::localFrame(name) : FrameSheets::frame(name);
    };
    const eng::Size win = BoPoint::windowSize();
    eng::Sprite* bg = eng::Sprite::create(look.background);
    bg->setPosition(win.width / 2, win.height / 2);
    parent->addChild(bg);
    eng::Sprite* sky = frame("sky.png");
    sky->setPosition(490, 850);
    // The negative order draws the sky, like the clouds, behind the picture it hangs from.
    bg->addChild(sky, -1);
    eng::Sprite* cloud1 = frame("cloud_1.png");
    cloud1->setPosition(look.firstCloudX, 1019);
    bg->addChild(cloud1, -1);
    eng::Sprite* cloud2 = frame("cloud_2.png");
    cloud2->setPosition(850, 857);
    bg->addChild(cloud2, -2);
    drift(cloud1, look.outward, look.firstCloudLeft);
    drift(cloud2, look.outward, true);
    // Years outside 1 to 6 get no plant; year 3 asks for plant_3.png.
    if (year >= 1 && year <= 6) {
        eng::Sprite* plant = frame("plant_" + std::to_string(year) + ".png");
        plant->setPosition(550, 722);
        bg->addChild(plant);
    }
    return bg;
}
