/*
 * Gives each tip a label of its own that fades and then removes itself. init() shows the first tip
 * at once and sets up two schedules: runTips() at each interval, and a check that hides the whole
 * layer while an event plays. runTips() loads the list afresh, draws an index with drawTip() and
 * keeps it in lastTip so that the next draw differs.
 */
#include "ui/TipsLayer.h"

#include <cstdlib>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "foundation/BoPoint.h"
#include "foundation/Plists.h"
#include "platform/Plist.h"
#include "text/Label.h"
#include "ui/EventOverlay.h"

namespace {
const eng::Color3B kTipColor(125, 57, 54);
}  // namespace

TipsLayer* TipsLayer::create() {
    return eng::createObject<TipsLayer>();
}

bool TipsLayer::init() {
    if (!eng::Layer::init()) return false;
    // Index 0 counts as already shown, so with two or more tips the first one drawn is a different
    // one.
    lastTip = 0;
    runTips(0);
    schedule(
        "runTips", [this](float dt) { runTips(dt); }, kInterval);
    schedule("besideEvents", [this](float) { setVisible(!eventOnScreen()); });
    return true;
}

bool TipsLayer::eventOnScreen() const {
    const eng::Node* screen = getParent();
    if (!screen) return false;
    // Only direct children of the parent are searched, so an overlay nested deeper does not hide
    // the ticker.
    for (const eng::Node* child : screen->getChildren())
        if (auto* event = dynamic_cast<const EventOverlay*>(child))
            if (!event->isFinished() && event->isVisible()) return true;
    return false;
}

std::vector<std::string> TipsLayer::loadTips() {
    std::vector<std::string> tips;
    const eng::PlistValue& list = Plists::get(BoPoint::LB("tipstrings.plist"));
    for (size_t i = 0; i < list.size() && tips.size() < static_cast<size_t>(kTipCount); ++i)
        tips.push_back(list[i].asString());
    return tips;
}

int TipsLayer::drawTip(long seconds, int last, int count) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    eng::Random& random = eng::Random::game();
    random.reseed(static_cast<uint32_t>(seconds));
    // Starting from last forces at least one draw; a count of 1 has returned above, since it could
    // loop for ever.
    int index = last;
    while (index == last) index = static_cast<int>(random.next() % static_cast<uint32_t>(count));
    return index;
}

void TipsLayer::runTips(float) {
    const std::vector<std::string> tips = loadTips();
    if (tips.size() < static_cast<size_t>(kTipCount) && !warned_) {
        warned_ = true;
        eng::log("tipstrings.plist: %d tips, %d expected", static_cast<int>(tips.size()), kTipCount);
    }
    const int index =
        drawTip(static_cast<long>(eng::Clock::seconds()), lastTip, static_cast<int>(tips.size()));
    if (index < 0) return;
    lastTip = index;

    const eng::Size win = BoPoint::windowSize();
    eng::Label* label = eng::Label::create(tips[index], "Helvetica-Bold", 24);
    label->setColor(kTipColor);
    label->setPosition(win.width / 2, 50);
    label->setOpacity(0);
    addChild(label);
    // The sequence takes 1 + 5 + 1 = 7 seconds, so a label is gone before the next tip at 8.
    label->runAction(eng::Sequence::create(eng::FadeIn::create(1), eng::DelayTime::create(5),
                                           eng::FadeOut::create(1), eng::RemoveSelf::create()));
}
