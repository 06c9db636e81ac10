/*
 * Carries out what keys, controller buttons and the driver ask for, and keeps screenshots and the
 * window size. Input arrives as a Command, given directly or looked up by name, and goes to the
 * focus navigator, the key dispatcher or the story event playing. The press command depends on
 * earlier ones: a flag set by focus moves during an event decides whether it presses the chosen
 * button or moves the dialogue on. Screenshots are drawn afresh from the stage, and the size goes
 * through the preference store with the same limits on reading and writing.
 */
#include "window/DesktopKeys.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include <SDL_image.h>

#include "StageRender.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "input/KeyDispatcher.h"
#include "input/TextInput.h"
#include "menu/FocusNavigator.h"
#include "menu/Menu.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/PngWriter.h"
#include "scene/Director.h"
#include "screens/story/EventLayer.h"
#include "widgets/ScrollView.h"

namespace DesktopKeys {

namespace {

// These names are the stored format: renaming one loses the size players have kept.
const char* const kWidthKey = "windowWidth";
const char* const kHeightKey = "windowHeight";

// True for anything at that path, a folder included; a path that cannot be examined counts as
// free.
bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

namespace {

// Set when a key moved the focus while a story event played: the next Enter presses the button the
// player chose (the backlog, auto, skip, an option) rather than moving the lines on.
bool chosenDuringEvent = false;

// The flag alone is not enough: it can outlast the event in which it was set, and the focus may
// since have gone.
bool chosenEventButton() {
    return chosenDuringEvent && EventLayer::anyPlaying() && eng::FocusNavigator::instance().focused();
}

}  // namespace

bool advance() {
    eng::Director& director = eng::Director::instance();
    // With a text field focused, Space and Enter belong to the typing. A button chosen by key is
    // left for the press command.
    if (director.textInput().focused() || chosenEventButton()) return false;
    return EventLayer::advanceByKey();
}

namespace {

// During an event the press key moves lines on; at a question it first puts the focus on an option
// (unless it is on one), then presses it. Between lines it does nothing, so it never hits the event's
// own buttons (backlog, auto, skip) by chance.
bool pressDuringEvent() {
    eng::Menu* question = EventLayer::question();
    if (!question) return false;
    eng::FocusNavigator& focus = eng::FocusNavigator::instance();
    // An inactive focus counts as none, so the first press only puts the focus on an option and
    // the player sees it before a second press picks it.
    eng::MenuItem* item = focus.active() ? focus.focused() : nullptr;
    if (item && item->getParent() == question) return focus.press();
    // The first reachable option of the question gets the focus; buttons of other menus are
    // skipped.
    for (eng::MenuItem* option : eng::FocusNavigator::reachableItems())
        if (option->getParent() == question) return focus.focusOn(option);
    return false;
}

}  // namespace

bool command(Command command) {
    eng::Director& director = eng::Director::instance();
    eng::FocusNavigator& focus = eng::FocusNavigator::instance();
    const bool move = command == Command::Up || command == Command::Down || command == Command::Left ||
                      command == Command::Right || command == Command::Next || command == Command::Previous;
    // Each move sets the flag afresh, so one made outside an event clears it. Paging, tabs, auto
    // and skip leave it as it was.
    if (move) chosenDuringEvent = EventLayer::anyPlaying();
    switch (command) {
        case Command::Up:
            return focus.move(eng::FocusMove::Up);
        case Command::Down:
            return focus.move(eng::FocusMove::Down);
        case Command::Left:
            return focus.move(eng::FocusMove::Left);
        case Command::Right:
            return focus.move(eng::FocusMove::Right);
        case Command::Next:
            return focus.move(eng::FocusMove::Next);
        case Command::Previous:
            return focus.move(eng::FocusMove::Previous);
        case Command::Press: {
            // Read before the flag is cleared, since the answer depends on it. Clearing makes the
            // choice good for one press; the next moves the dialogue on again unless the focus is
            // moved first.
            const bool chosen = chosenEventButton();
            chosenDuringEvent = false;
            if (chosen) return focus.press();
            // The order matters: dialogue first, then a question's options, then the ordinary
            // focused button. The last is tried only with no event playing, so a press between
            // lines returns false instead of hitting a button.
            return advance() || pressDuringEvent() || (!EventLayer::anyPlaying() && focus.press());
        }
        case Command::Back:
            director.keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
            // Back and Menu report true whether or not a listener took the key.
            return true;
        case Command::Menu:
            director.keyDispatcher().dispatch(eng::KeyDispatcher::Key::Menu);
            return true;
        case Command::PageForward:
            return focus.page(1);
        case Command::PageBack:
            return focus.page(-1);
        case Command::TabNext:
            // The screen's own tabs come first; the page turns only if the dispatcher reports that
            // nobody took the key.
            return director.keyDispatcher().dispatch(eng::KeyDispatcher::Key::TabNext) || focus.page(1);
        case Command::TabPrevious:
            return director.keyDispatcher().dispatch(eng::KeyDispatcher::Key::TabPrevious) || focus.page(-1);
        case Command::Auto:
            // The argument picks the switch: false for auto, true for skip.
            return EventLayer::toggleByKey(false);
        case Command::Skip:
            return EventLayer::toggleByKey(true);
    }
    return false;
}

// Names must match exactly, in lower case. For an unknown one the command is left untouched.
bool commandNamed(const std::string& name, Command& command) {
    static const std::pair<const char*, Command> kNames[] = {
        {"up", Command::Up},
        {"down", Command::Down},
        {"left", Command::Left},
        {"right", Command::Right},
        {"tab", Command::Next},
        {"shift-tab", Command::Previous},
        {"enter", Command::Press},
        {"space", Command::Press},
        {"escape", Command::Back},
        {"f1", Command::Menu},
        {"pagedown", Command::PageForward},
        {"pageup", Command::PageBack},
        {"ctrl-pagedown", Command::TabNext},
        {"ctrl-pageup", Command::TabPrevious},
        {"a", Command::Auto},
        {"s", Command::Skip},
    };
    for (const auto& entry : kNames)
        if (name == entry.first) {
            command = entry.second;
            return true;
        }
    return false;
}

void pointerUsed() {
    eng::FocusNavigator::instance().pointerUsed();
}

bool wheel(float x, float y, float notches) {
    eng::Director& director = eng::Director::instance();
    // Lists are looked up in design coordinates, so the window pixel is converted first.
    return eng::ScrollView::wheelAt(director.convertToDesign(eng::Vec2(x, y)), notches);
}

bool saveFrame(const std::string& path) {
    SDL_Surface* pixels = renderStage();
    // The surface belongs to this function from here on and is freed whether or not the writing
    // succeeds.
    if (!pixels) return false;
    const bool written = eng::writePngAtomically(pixels, path);
    SDL_FreeSurface(pixels);
    return written;
}

std::string screenshot(const std::string& folder) {
    if (!eng::FileUtils::makeDirectories(folder)) {
        eng::log("screenshot: cannot make the folder %s", folder.c_str());
        return "";
    }
    const std::time_t now = static_cast<std::time_t>(eng::Clock::seconds());
    std::tm local{};
    // Fills our own struct, where plain localtime would share a static one.
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string path = folder + "/sprout-" + stamp + ".png";
    // The stamp is only exact to the second. A second picture within it gets "-2", a third "-3";
    // the limit keeps the search from running on.
    for (int n = 2; fileExists(path) && n < 100; ++n)
        path = folder + "/sprout-" + stamp + "-" + std::to_string(n) + ".png";
    if (!saveFrame(path)) {
        eng::log("screenshot: cannot write %s", path.c_str());
        return "";
    }
    eng::log("screenshot saved to %s", path.c_str());
    return path;
}

bool rememberedSize(int& width, int& height) {
    eng::UserDefault& prefs = eng::UserDefault::instance();
    // Both halves are needed; a width without a height counts as nothing kept. The outputs are
    // written only on success, so a caller's defaults survive a false.
    if (!prefs.has(kWidthKey) || !prefs.has(kHeightKey)) return false;
    const int w = prefs.getInt(kWidthKey), h = prefs.getInt(kHeightKey);
    // Sizes from 64 to 8192 are accepted, both ends included. The store can hold anything, and a
    // bad value would otherwise become the window's size.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) {
        eng::log("the window size kept (%dx%d) is not one; using the default", w, h);
        return false;
    }
    width = w;
    height = h;
    return true;
}

void rememberSize(int width, int height) {
    // The limits must match those in rememberedSize, or a size could be stored that is refused at
    // the next start.
    if (width < 64 || height < 64 || width > 8192 || height > 8192) return;
    eng::UserDefault& prefs = eng::UserDefault::instance();
    // An unchanged size causes no write.
    if (prefs.getInt(kWidthKey) == width && prefs.getInt(kHeightKey) == height) return;
    // Needs its name: it lives to the end of the function and so spans both writes, where an
    // unnamed temporary would be gone before the first.
    eng::UserDefault::Batch batch;
    prefs.setInt(kWidthKey, width);
    prefs.setInt(kHeightKey, height);
}

}  // namespace DesktopKeys
