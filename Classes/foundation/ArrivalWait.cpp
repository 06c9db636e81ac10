/*
 * Holds back the opening of a screen until the file layer reports none of its files pending.
 * deferred keeps the screen's name and callback in the single record now and schedules check,
 * which turns the spinner, polls the files and at last ends the wait and runs the callback. A null
 * now means that nothing waits.
 */
#include "foundation/ArrivalWait.h"

#include <cmath>
#include <utility>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

namespace {

constexpr int kSpinnerZ = 10001;
constexpr int kDots = 8;
constexpr float kCheckSeconds = 0.25f;

// Dims the running scene, turns a ring of dots and takes every touch.
class Spinner : public eng::LayerColor {
  public:
    static Spinner* create(const eng::Size& size) {
        auto* spinner = new Spinner();
        spinner->initWithColor(eng::Color4B(0, 0, 0, 110), size.width, size.height);
        spinner->autorelease();
        spinner->ring_ = eng::Node::create();
        spinner->ring_->setPosition(size.width / 2, size.height / 2);
        spinner->addChild(spinner->ring_);
        for (int i = 0; i < kDots; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * static_cast<float>(M_PI) / kDots;
            // Opacity climbs from 80 at dot 0 to 220 at dot 7, which makes the turning visible.
            // With more than nine dots the value would pass 255 and wrap in the uint8_t.
            auto* dot = eng::LayerColor::create(
                eng::Color4B(255, 255, 255, static_cast<uint8_t>(80 + 20 * i)), 14, 14);
            // Places the dots on a circle of radius 44; the 7 takes off half a dot's side of 14.
            dot->setPosition(44 * std::cos(angle) - 7, 44 * std::sin(angle) - 7);
            spinner->ring_->addChild(dot);
        }
        spinner->setTouchPriority(-100000);
        spinner->setTouchEnabled(true);
        return spinner;
    }
    bool touchBegan(eng::Touch*) override { return true; }
    void turn(float dt) {
        turned_ = std::fmod(turned_ + dt * 360.0f, 360.0f);
        // The angle grows by 360 degrees a second but is shown in steps of one dot, 45 degrees:
        // turned_ = 100 gives floor(2.22) * 45 = 90.
        ring_->setRotation(std::floor(turned_ / (360.0f / kDots)) * (360.0f / kDots));
    }

  private:
    eng::Node* ring_ = nullptr;
    float turned_ = 0;
};

struct Waiting {
    std::string screen;
    std::function<void()> open;
    eng::Ptr<Spinner> spinner;
    float sinceCheck = 0;
};
// The address of this variable, not its value, is the scheduler's target, so schedule and
// unschedule name the same target even though the record comes and goes.
Waiting* now = nullptr;

void showSpinner(Waiting& wait) {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = director.runningScene();
    // The running scene can change during a wait. A spinner left on another scene is taken off and
    // a new one is built for the current scene; with no scene yet, the next check tries again.
    if (!scene || (wait.spinner && wait.spinner->getParent() == scene)) return;
    if (wait.spinner) wait.spinner->removeFromParent();
    wait.spinner = Spinner::create(director.winSize());
    scene->addChild(wait.spinner.get(), kSpinnerZ);
}

void check(float dt) {
    if (!now) return;
    Waiting& wait = *now;
    showSpinner(wait);
    if (wait.spinner) wait.spinner->turn(dt);
    wait.sinceCheck += dt;
    // The spinner moves on each call, but the files are looked at only once a quarter second has
    // added up.
    if (wait.sinceCheck < kCheckSeconds) return;
    wait.sinceCheck = 0;
    eng::FileUtils& files = eng::FileUtils::instance();
    files.refreshArriving();
    if (files.arriving().pendingFor(wait.screen) > 0) return;
    eng::log("screen \"%s\": its files have come", wait.screen.c_str());
    // The callback is moved out before the record is deleted, since wait refers to that record.
    // now is null before open() runs, so the callback may itself call deferred and start a new
    // wait.
    std::function<void()> open = std::move(wait.open);
    if (wait.spinner) wait.spinner->removeFromParent();
    eng::Director::instance().scheduler().unschedule(&now, "arrivalWait");
    delete now;
    now = nullptr;
    open();
}

}  // namespace

// On false the callback has not been run or stored for later: the caller opens the screen itself.
bool ArrivalWait::deferred(const std::string& screen, std::function<void()> open) {
    eng::FileUtils& files = eng::FileUtils::instance();
    // With nothing pending at all, the refresh is spared; otherwise the list is refreshed first,
    // so that files which have just come do not cause a wait.
    if (files.arriving().pendingCount() == 0) return false;
    files.refreshArriving();
    const size_t pending = files.arriving().pendingFor(screen);
    if (pending == 0) return false;
    eng::log("screen \"%s\" waits for %zu files still on their way", screen.c_str(), pending);
    // An existing record is reused with its spinner; its earlier callback is overwritten and never
    // runs.
    if (!now) now = new Waiting();
    now->screen = screen;
    now->open = std::move(open);
    now->sinceCheck = 0;
    showSpinner(*now);
    eng::Director::instance().scheduler().schedule(&now, "arrivalWait", check);
    return true;
}

bool ArrivalWait::waiting() {
    return now != nullptr;
}
