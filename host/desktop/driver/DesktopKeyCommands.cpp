// The driver's `press KEY`, `expect-focus` and `wheel X Y N`: the window's keys and wheel as a player uses
// them.
#include <cmath>
#include <cstdlib>
#include <functional>

#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "driver/VirtualPad.h"
#include "foundation/PhotoFiles.h"
#include "menu/FocusNavigator.h"
#include "menu/MenuItem.h"
#include "scene/Director.h"
#include "screens/story/EventLayer.h"
#include "window/DesktopKeys.h"

namespace {

// What the focused button shows: its text, else its first picture.
std::string shownBy(eng::Node* node) {
    // Searches depth first: the node's own text, then whatever the first child with something to
    // show gives, and the node's own picture last. A child's answer may be a picture, so a button
    // holding an icon before its label is reported by the icon.
    if (!node->displayedText().empty()) return node->displayedText();
    for (eng::Node* child : node->getChildren()) {
        const std::string text = shownBy(child);
        if (!text.empty()) return text;
    }
    return node->pictureName();
}

// Whether the node or one inside it shows TEXT or picture NAME (or its second-language variant).
bool showsName(eng::Node* node, const std::string& want) {
    std::string ft = want;
    const size_t dot = ft.rfind('.');
    // The suffix goes before the last dot: ok.png also matches ok_ft.png. A name without a dot
    // gets no variant, and ft stays equal to want.
    if (dot != std::string::npos) ft.insert(dot, "_ft");
    // A std::function because the lambda calls itself by name to go down the tree. Its captures by
    // reference are fine, as it is not kept past this call.
    std::function<bool(eng::Node*)> shows = [&](eng::Node* n) {
        if (n->displayedText() == want || n->pictureName() == want || n->pictureName() == ft) return true;
        for (eng::Node* child : n->getChildren())
            if (shows(child)) return true;
        return false;
    };
    return shows(node);
}

// Empty both when no button has the focus and when the focused one shows nothing, so press leaves
// out the focus part of its answer in either case.
std::string focusNow() {
    eng::MenuItem* item = eng::FocusNavigator::instance().focused();
    return item ? shownBy(item) : std::string();
}

const char* const kKeys =
    "up|down|left|right|tab|shift-tab|enter|space|escape|f1|pageup|pagedown|ctrl-pageup|ctrl-pagedown|a|s|"
    "f12";

CommandResult press(Driver& driver, const std::vector<std::string>& args) {
    if (args.size() != 1) return CommandResult::error(std::string("usage: press ") + kKeys);
    const std::string& key = args[0];
    // Handled apart from the other keys: it goes through no command, leaves the input device as it
    // was and lets no frame pass, so the picture is of the stage as it stands.
    if (key == "f12") {
        const std::string path = DesktopKeys::screenshot(PhotoFiles::picturesFolder());
        if (path.empty()) return CommandResult::failed("press f12: the screenshot was not saved");
        return CommandResult::ok("ok press f12 " + path);
    }
    DesktopKeys::Command command;
    if (!DesktopKeys::commandNamed(key, command))
        return CommandResult::error(std::string("usage: press ") + kKeys);
    eng::FocusNavigator::instance().setDevice(eng::InputDevice::Keyboard);
    // A press is first offered to the dialogue, and goes on as a command only if no dialogue
    // moved. The short circuits keep one key from doing both, which would move a line on and also
    // press the focused button.
    const bool moved = command == DesktopKeys::Command::Press && DesktopKeys::advance();
    const bool taken = moved || DesktopKeys::command(command);
    driver.advanceFrames(1);
    if (moved) return CommandResult::ok("ok press " + key + " moved the dialogue on");
    // Read after the frame, so it names the button focused once the key has had its effect. A key
    // that nothing took is still an ok result, only marked as such.
    const std::string focus = focusNow();
    return CommandResult::ok("ok press " + key + (taken ? "" : " (nothing took it)") +
                             (focus.empty() ? "" : " focus " + focus));
}

// Fails unless the focused button shows TEXT or picture NAME (or its second-language variant).
CommandResult expectFocus(Driver&, const std::vector<std::string>& args) {
    if (args.size() != 1) return CommandResult::error("usage: expect-focus TEXT|PICTURE");
    eng::MenuItem* item = eng::FocusNavigator::instance().focused();
    if (!item) return CommandResult::failed("expect-focus " + args[0] + ": no button has the focus");
    const std::string& want = args[0];
    const auto shows = [&](eng::Node* n) { return showsName(n, want); };
    if (!shows(item))
        return CommandResult::failed("expect-focus " + want + ": the focus is on " + shownBy(item));
    // Tested last, so this message tells that the right button has the focus and only the ring is
    // missing.
    if (!eng::FocusNavigator::instance().ring())
        return CommandResult::failed("expect-focus " + want + ": the ring is not shown");
    return CommandResult::ok("ok expect-focus " + want);
}

// Tab until the focus is on the button showing NAME (text or picture); fails once it went round them all.
CommandResult tabTo(Driver& driver, const std::vector<std::string>& args) {
    if (args.size() != 1) return CommandResult::error("usage: tab-to TEXT|PICTURE");
    const std::string& want = args[0];
    const auto shows = [&](eng::Node* n) { return showsName(n, want); };
    eng::FocusNavigator& focus = eng::FocusNavigator::instance();
    focus.setDevice(eng::InputDevice::Keyboard);
    // Counted once, before the first Tab, to bound the loop below; the failure message reports
    // this same number.
    const size_t buttons = eng::FocusNavigator::reachableItems().size();
    // The look comes before the Tab, so a button already focused is found after 0 tabs. The bound
    // leaves room beyond one full round, as the first key may only show the ring: with 3 buttons,
    // i runs from 0 to 4.
    for (size_t i = 0; i <= buttons + 1; ++i) {
        // While the navigator is not active its focus does not count, even if an item is
        // remembered, and a Tab is sent instead.
        eng::MenuItem* item = focus.active() ? focus.focused() : nullptr;
        if (item && shows(item))
            return CommandResult::ok("ok tab-to " + want + " after " + std::to_string(i) + " tab(s)");
        DesktopKeys::command(DesktopKeys::Command::Next);
        driver.advanceFrames(1);
    }
    return CommandResult::failed("tab-to " + want + ": no reachable button shows it (" +
                                 std::to_string(buttons) + " reachable)");
}

// The centre in world coordinates, so that buttons under different parents can be compared; their
// own positions are relative to the parent.
eng::Vec2 centreOf(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// With the attached controller's D-pad, moves the focus to the button showing NAME: each press goes the
// way that button lies from the focused one (the longer of across and up or down), as a player looking
// at the screen would.
CommandResult padTo(Driver& driver, const std::vector<std::string>& args) {
    if (args.size() != 1) return CommandResult::error("usage: pad-to TEXT|PICTURE");
    if (!VirtualPad::attached())
        return CommandResult::failed("pad-to: no controller attached (controller attach)");
    const std::string& want = args[0];
    eng::FocusNavigator& focus = eng::FocusNavigator::instance();
    // The focus is checked before each press, so the number reported is of presses already made,
    // and 0 when the button had the focus from the start.
    for (int presses = 0; presses <= 40; ++presses) {
        eng::MenuItem* item = focus.active() ? focus.focused() : nullptr;
        if (item && showsName(item, want))
            return CommandResult::ok("ok pad-to " + want + " after " + std::to_string(presses) +
                                     " press(es)");
        // Looked up again on every pass, because each press runs frames in which the buttons may
        // change; a target kept from an earlier pass could be gone. If several buttons show the
        // name, the first reachable one sets the direction.
        eng::MenuItem* target = nullptr;
        for (eng::MenuItem* candidate : eng::FocusNavigator::reachableItems())
            if (showsName(candidate, want)) {
                target = candidate;
                break;
            }
        if (!target) return CommandResult::failed("pad-to " + want + ": no reachable button shows it");
        std::string way = "down";  // the first press only shows the ring
        if (item) {
            const eng::Vec2 from = centreOf(item), to = centreOf(target);
            const float dx = to.x - from.x, dy = to.y - from.y;
            // World y grows upwards, so a positive dy means up. With dx 120 and dy -80 the way is
            // right; with dx 30 and dy -80 it is down. On a tie the vertical way is taken. The
            // direction is worked out afresh from wherever the last press landed.
            way = std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? "right" : "left") : (dy > 0 ? "up" : "down");
        }
        // Takes two frames, one down and one up, so the next pass sees the focus after the press
        // has been let go.
        VirtualPad::press(driver, way);
    }
    return CommandResult::failed("pad-to " + want + ": the D-pad did not reach it in 40 presses");
}

// Plays the story events on stage with the press key alone (Enter moves lines on; on a question the
// first press shows the ring on the first option, the next presses it) until none is left.
CommandResult keysThroughEvents(Driver& driver, const std::vector<std::string>& args) {
    char* end = nullptr;
    const bool pad = args.size() == 2 && args[1] == "pad";
    // With no arguments, seconds is -1 and end stays null. The test below must therefore look at
    // the argument count first, since that stops it from reading through end.
    const double seconds = !args.empty() ? std::strtod(args[0].c_str(), &end) : -1;
    if ((args.size() != 1 && !pad) || *end || seconds <= 0 || seconds > 3600)
        return CommandResult::error("usage: keys-through-events S [pad]");
    if (pad && !VirtualPad::attached())
        return CommandResult::failed("keys-through-events pad: no controller attached");
    auto playing = []() { return EventLayer::anyPlaying(); };
    if (!pad) eng::FocusNavigator::instance().setDevice(eng::InputDevice::Keyboard);
    // The time limit is counted in game frames at 60 a second, not on a clock: 2 s is 120 frames,
    // which at 6 frames a pass allows 20 presses.
    const long limit = static_cast<long>(seconds * 60);
    int presses = 0;
    // Whether events are playing is asked before the limit is tested, so events that finish with
    // the very last press still count as done. With none on stage the command succeeds at 0
    // presses.
    for (long frames = 0; playing(); frames += 6) {
        if (frames >= limit)
            return CommandResult::failed("keys-through-events: events still on stage after " + args[0] +
                                         " s");
        // The controller's A takes a frame down and one up; the key, none.
        if (pad)
            VirtualPad::press(driver, "a");
        else
            DesktopKeys::command(DesktopKeys::Command::Press);
        ++presses;
        // Brings both ways to the 6 frames the loop counts: the pad's press has used 2 already,
        // the key none. Changing one of these numbers means changing the loop's step too.
        driver.advanceFrames(pad ? 4 : 6);
        // Nothing more is pressed once the director has ended, and the command still reports
        // success.
        if (eng::Director::instance().isEnded()) break;
    }
    return CommandResult::ok("ok keys-through-events " + std::to_string(presses) + " press(es)");
}

CommandResult wheel(Driver& driver, const std::vector<std::string>& args) {
    char* end[3] = {nullptr, nullptr, nullptr};
    // Comes before the parsing, which reads all three arguments by index.
    if (args.size() != 3) return CommandResult::error("usage: wheel X Y NOTCHES");
    const float x = std::strtof(args[0].c_str(), &end[0]);
    const float y = std::strtof(args[1].c_str(), &end[1]);
    const float notches = std::strtof(args[2].c_str(), &end[2]);
    for (int i = 0; i < 3; ++i)
        if (*end[i] != '\0' || args[static_cast<size_t>(i)].empty())
            return CommandResult::error("usage: wheel X Y NOTCHES");
    const bool scrolled = DesktopKeys::wheel(x, y, notches);
    // The frame runs whether or not a list took the wheel, so a failing call also moves the game
    // on by one.
    driver.advanceFrames(1);
    if (!scrolled) return CommandResult::failed("wheel: no list at " + args[0] + " " + args[1]);
    return CommandResult::ok("ok wheel " + args[0] + " " + args[1] + " " + args[2]);
}

// Registered in order through &&, so each add runs only if those before it returned true.
const bool registered =
    DriverCommands::add("press", "KEY",
                        "a key of the window: the arrows, Tab and Shift-Tab move the focus ring over the "
                        "buttons a tap reaches (the first key only shows it), Enter or Space moves dialogue "
                        "on or presses the focused button, Escape is the back key, F1 the menu key, PageUp "
                        "and PageDown page the focused list, Ctrl with them switches the screen's tabs, A "
                        "and S toggle an event's auto and skip, F12 "
                        "saves the frame to the pictures folder; then one frame",
                        &press) &&
    DriverCommands::add("expect-focus", "TEXT|PICTURE",
                        "fail unless the ring shows on the focused button and it shows TEXT or picture "
                        "PICTURE",
                        &expectFocus) &&
    DriverCommands::add("tab-to", "TEXT|PICTURE",
                        "press Tab until the focus is on the button showing TEXT or PICTURE; fail once it "
                        "went round every reachable button",
                        &tabTo) &&
    DriverCommands::add("pad-to", "TEXT|PICTURE",
                        "with the attached controller's D-pad, move the focus to the button showing TEXT or "
                        "PICTURE, each press the way it lies; fail after 40 presses",
                        &padTo) &&
    DriverCommands::add("keys-through-events", "S [pad]",
                        "play the story events on stage with Enter alone (lines move on, a question's first "
                        "option is focused and pressed) until none is left (pad: with the attached "
                        "controller's A); fail after S seconds",
                        &keysThroughEvents) &&
    DriverCommands::add(
        "wheel", "X Y NOTCHES",
        "the mouse wheel at window pixel (X, Y): NOTCHES up (positive) or down scroll the list "
        "there; fails when no list is there",
        &wheel);

}  // namespace
