/*
 * Tells the player that the saved game was restored, emptied or could not be written. install()
 * works out the start-up message and leaves it in `pending`; showPending() needs a running scene
 * and empties that slot. A failed write goes straight to show(), which falls back on `pending`
 * when no scene is running.
 */
#include "frame/StoreNotice.h"

#include <cstdlib>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "data/Player.h"
#include "frame/BoPoint.h"
#include "frame/TueUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "text/Label.h"

namespace {

// Interface texts of RBS.plist.
constexpr int kRestoredText = 58;  // "{year}" and "{month}" of the restored save
constexpr int kEmptiedText = 59;
constexpr int kSaveFailedText = 60;
constexpr int kNoticeZ = 10000;
constexpr float kNoticeSeconds = 5.0f;

// A single slot: a newer message that finds no running scene replaces the one waiting.
std::string pending;
std::string shown;

std::string text(int index) {
    std::string t = BoPoint::RB(index);
    // The empty text is still returned, and show() ignores it, so a missing entry costs a log line
    // and no strip appears.
    if (t.empty()) eng::log("interface text %d (a notice about the saved game) is missing", index);
    return t;
}

}  // namespace

std::string StoreNotice::openText() {
    auto& store = eng::UserDefault::instance();
    switch (store.opened()) {
        case eng::UserDefault::Opened::Restored: {
            // The save is a list separated by ">", with the year at index 5 and the month at index
            // 6. A shorter list gives 0 for what it lacks, as atoi does for a piece that is no
            // number.
            StringArray items = Player::split(store.getString(Player::slotKey(0)), ">");
            const int year = items.size() > 5 ? std::atoi(items[5].c_str()) : 0;
            const int month = items.size() > 6 ? std::atoi(items[6].c_str()) : 0;
            std::string t = TueUtils::m_replace(text(kRestoredText), std::to_string(year), "{year}");
            return TueUtils::m_replace(t, std::to_string(month), "{month}");
        }
        case eng::UserDefault::Opened::Emptied:
            return text(kEmptiedText);
        default:
            return {};
    }
}

void StoreNotice::install() {
    pending = openText();
    // The text is looked up when a write fails, not when the handler is installed.
    eng::UserDefault::instance().setWriteFailedHandler([] { show(text(kSaveFailedText)); });
}

void StoreNotice::showPending() {
    if (pending.empty()) return;
    show(pending);
    pending.clear();
}

void StoreNotice::show(const std::string& message) {
    if (message.empty()) return;
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) {
        pending = message;
        return;
    }
    shown = message;
    const eng::Size size = eng::Director::instance().winSize();
    eng::LayerColor* strip = eng::LayerColor::create(eng::Color4B(0, 0, 0, 190), size.width, 130);
    strip->setPosition(0, size.height - 150);
    eng::Label* label = eng::Label::create(message, "Helvetica-Bold", 28, eng::Size(size.width - 60, 110),
                                           eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    // Half the strip's height of 130. The label box is 60 narrower than the strip, which leaves 30
    // at each side.
    label->setPosition(size.width / 2, 65);
    strip->addChild(label);
    scene->addChild(strip, kNoticeZ);
    // The strip takes itself off the scene after the delay, and its label goes with it, so no
    // pointer to it is kept.
    strip->runAction(
        eng::Sequence::create(eng::DelayTime::create(kNoticeSeconds), eng::RemoveSelf::create()));
}

const std::string& StoreNotice::lastShown() {
    return shown;
}
