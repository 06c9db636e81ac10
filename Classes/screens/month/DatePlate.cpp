/*
 * Puts the year and month on a plate as two image-digit labels, centred on fixed points of the
 * plate. create loads the plate's frame and passes it to label, which also works on a node that
 * the caller already has.
 */
#include "screens/month/DatePlate.h"
#include <string>
#include "sprites/Sprite.h"
#include "text/LabelAtlas.h"
#include "ui/FrameSheets.h"

namespace DatePlate {

void label(eng::Node* plate, int year, int month) {
    // The year strip starts at the digit 1, while the month strip below starts at 0.
    eng::LabelAtlas* yearDigits =
        eng::LabelAtlas::create(std::to_string(year), "mumber_month_1.png", 64, 64, '1');
    yearDigits->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    yearDigits->setPosition(40, 30);
    plate->addChild(yearDigits);
    eng::LabelAtlas* monthDigits =
        eng::LabelAtlas::create(std::to_string(month), "mumber_month_day.png", 40, 64, '0');
    monthDigits->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    monthDigits->setPosition(152, 30);
    plate->addChild(monthDigits);
}

eng::Sprite* create(int year, int month) {
    eng::Sprite* plate = FrameSheets::localFrame("img_main_date.png");
    label(plate, year, month);
    return plate;
}

}  // namespace DatePlate
