/*
 * Chooses a text for the store's state and shows it as a strip that outlives scene changes.
 * install() fills pending from openText() and hooks failed writes; showPending() hands the text to
 * show(), which builds the strip and schedules a callback that counts left down and moves the
 * strip to the running scene. This state is file-wide, so one strip stands at a time and a new
 * notice replaces the old.
 */
#include "ui/StoreNotice.h"

#include <cstdlib>

#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/TueUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "state/Player.h"
#include "text/Label.h"

namespace {

// Interface texts of RBS.plist.
constexpr int kRestoredText = 58;  // "{year}" and "{month}" of the restored save
constexpr int kEmptiedText = 59;
constexpr int kSaveFailedText = 60;
// Why the store cannot be written now, in the order of eng::StoreProblem from DiskFull.
constexpr int kCannotSaveTexts[] = {72, 73, 74, 75};
constexpr int kNoticeZ = 10000;
constexpr float kNoticeSeconds = 5.0f;

std::string pending;
std::string shown;
bool savesNotKept = false;
// Owning the strip here keeps it alive while it has no parent, between leaving one scene and
// joining the next.
eng::Ptr<eng::LayerColor> strip;
float left = 0;

// A missing text is logged and comes back empty, which show() ignores, so no blank strip appears.
std::string text(int index) {
    std::string t = BoPoint::RB(index);
    if (t.empty()) eng::log("interface text %d (a notice about the saved game) is missing", index);
    return t;
}

}  // namespace

std::string StoreNotice::openText() {
    auto& store = eng::UserDefault::instance();
    switch (store.opened()) {
        case eng::UserDefault::Opened::Restored: {
            StringArray items = Player::split(store.getString(Player::slotKey(0)), ">");
            // A save with too few fields gives 0 for the year or month instead of reading past the
            // end.
            const int year = items.size() > 5 ? std::atoi(items[5].c_str()) : 0;
            const int month = items.size() > 6 ? std::atoi(items[6].c_str()) : 0;
            std::string t = TueUtils::m_replace(text(kRestoredText), std::to_string(year), "{year}");
            return TueUtils::m_replace(t, std::to_string(month), "{month}");
        }
        case eng::UserDefault::Opened::Emptied:
            return text(kEmptiedText);
        case eng::UserDefault::Opened::Unavailable:
            switch (store.cannotSaveBecause()) {
                case eng::StoreProblem::DiskFull:
                    return text(kCannotSaveTexts[0]);
                case eng::StoreProblem::ReadOnly:
                    return text(kCannotSaveTexts[1]);
                case eng::StoreProblem::Busy:
                    return text(kCannotSaveTexts[2]);
                default:
                    return text(kCannotSaveTexts[3]);
            }
        // The flag counts only here, so a restored, emptied or unavailable store is reported in
        // preference to it.
        default:
            if (savesNotKept)
                return BoPoint::caption(
                    "savesNotKept",
                    "This browser keeps no saves here (a private window?): play on, but the game is "
                    "gone once the page closes.");
            return {};
    }
}

void StoreNotice::setSavesNotKept(bool notKept) {
    savesNotKept = notKept;
}

void StoreNotice::install() {
    pending = openText();
    eng::UserDefault::instance().setWriteFailedHandler([] { show(text(kSaveFailedText)); });
}

void StoreNotice::showPending() {
    if (pending.empty()) return;
    show(pending);
    pending.clear();
}

void StoreNotice::show(const std::string& message) {
    if (message.empty()) return;
    eng::Director& director = eng::Director::instance();
    // Without a scene there is nothing to hang the strip on; the text takes the place of whatever
    // was pending.
    if (!director.runningScene()) {
        pending = message;
        return;
    }
    shown = message;
    const eng::Size size = director.winSize();
    if (strip) strip->removeFromParent();
    strip = eng::Ptr<eng::LayerColor>(eng::LayerColor::create(eng::Color4B(0, 0, 0, 190), size.width, 130));
    // In a window 1136 high the strip, 130 tall, spans 986 to 1116, which leaves 20 units above
    // it.
    strip->setPosition(0, size.height - 150);
    eng::Label* label = eng::Label::create(message, "Helvetica-Bold", 28, eng::Size(size.width - 60, 110),
                                           eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    label->setPosition(size.width / 2, 65);
    strip->addChild(label);
    director.runningScene()->addChild(strip.get(), kNoticeZ);
    // The notice stays its time even when the save came just before a change of scene (the month's end):
    // each frame it follows the running scene.
    left = kNoticeSeconds;
    // The key is the address of the file-wide pointer, not of a layer, so it is the same for every
    // strip.
    director.scheduler().schedule(&strip, "storeNotice", [](float dt) {
        eng::Director& d = eng::Director::instance();
        left -= dt;
        if (!strip || left <= 0) {
            if (strip) strip->removeFromParent();
            strip.reset();
            d.scheduler().unschedule(&strip, "storeNotice");
            return;
        }
        eng::Scene* scene = d.runningScene();
        // True only when the scene has changed since the strip was attached; with no running scene
        // the strip stays where it is.
        if (scene && strip->getParent() != scene) {
            strip->removeFromParent();
            scene->addChild(strip.get(), kNoticeZ);
        }
    });
}

const std::string& StoreNotice::lastShown() {
    return shown;
}
