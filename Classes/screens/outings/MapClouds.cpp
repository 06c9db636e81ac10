/*
 * Puts one cloud picture on a map.
 */
#include "screens/outings/MapClouds.h"

#include "actions/ActionInterval.h"
#include "sprites/Sprite.h"

void MapClouds::add(eng::Node* parent, const char* file, float winWidth) {
    eng::Sprite* clouds = eng::Sprite::create(file);
    clouds->setAnchorPoint(eng::Vec2(0.5f, 0));
    clouds->setPosition(winWidth / 2, 0);
    // Each move is relative and +66, -132, +66 add up to 0, so a 72-second round ends where it
    // began.
    clouds->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(18, eng::Vec2(66, 0)), eng::MoveBy::create(36, eng::Vec2(-132, 0)),
        eng::MoveBy::create(18, eng::Vec2(66, 0)))));
    parent->addChild(clouds);
}
