/*
 * Builds a plate sprite with the amount's digits and, when a frame is named, an icon to their
 * left.
 */
#include "ui/ChangeCell.h"

#include "sprites/Sprite.h"
#include "text/LabelAtlas.h"

eng::Sprite* ChangeCell::create(const std::string& icon, int amount, const std::string& digits) {
    eng::Sprite* cell = eng::Sprite::create("bg_attline.png");
    // The strip starts at '0', so a minus sign has no glyph; ChangePopups passes the absolute
    // value.
    eng::LabelAtlas* number = eng::LabelAtlas::create(std::to_string(amount), digits, 48, 80, '0');
    // Anchored at the left, so longer numbers grow to the right, away from the icon.
    number->setAnchorPoint(eng::Vec2(0, 0.5f));
    number->setPosition(196, 38);
    cell->addChild(number);
    if (!icon.empty()) {
        eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(icon);
        picture->setAnchorPoint(eng::Vec2(0, 0.5f));
        picture->setPosition(6, 38);
        cell->addChild(picture);
    }
    return cell;
}
