// Driver support of the month screens:
//   goto planner | goto month     the planner, or the month execution of the current plan
//   plan C0 C1 C2                 the plan the planner would leave (course ids of the three blocks)
//   play-month S [first|random]   play the running month as a player would (answer its events, tap away
//                                 its change panels, leave the store after a birthday) until the month
//                                 report shows; fail after S seconds
//   keys-play-month S [pad]       the same with the keys alone: Enter for its events and panels, Escape
//                                 out of the store (pad: the attached controller's A and B)
//   expect-month KEY V|none       fail unless the month's total of KEY is V (none: no total)
//   mark-record                   keep the record's numbers now, for expect-report record
//   expect-report LINES           fail unless the month report shows exactly these lines
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "driver/SetupCommands.h"
#include "driver/VirtualPad.h"
#include "foundation/ScreenNames.h"
#include "menu/FocusNavigator.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/economy/MainStore.h"
#include "screens/month/ExecuteLayer.h"
#include "screens/story/EventLayer.h"
#include "state/Attributes.h"
#include "state/GameState.h"
#include "state/MonthOpening.h"
#include "state/Player.h"
#include "window/DesktopKeys.h"

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

bool parseInt(const std::string& text, int& value) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

ExecuteLayer* monthOnStage(Driver& driver) {
    for (eng::Node* root : driver.stageRoots())
        for (eng::Node* child : root->getChildren())
            if (auto* month = dynamic_cast<ExecuteLayer*>(child)) return month;
    return nullptr;
}

MainStore* storeOnStage(Driver& driver) {
    for (eng::Node* root : driver.stageRoots())
        for (eng::Node* child : root->getChildren())
            if (auto* store = dynamic_cast<MainStore*>(child)) return store;
    return nullptr;
}

CommandResult planCommand(Driver& /*driver*/, const Args& args) {
    if (args.size() != 3) return R::error("usage: plan C0 C1 C2");
    for (int block = 0; block < 3; ++block) {
        int course = 0;
        if (!parseInt(args[block], course) || course <= 0)
            return R::error("plan: " + args[block] + " is not a course id");
    }
    GameState::plan().schedule.clear();
    for (int block = 0; block < 3; ++block) GameState::plan().schedule.set(block, args[block]);
    return R::ok("ok plan " + args[0] + " " + args[1] + " " + args[2]);
}

CommandResult playMonthCommand(Driver& driver, const Args& args) {
    if (args.empty() || args.size() > 2) return R::error("usage: play-month S [first|random]");
    const double seconds = std::atof(args[0].c_str());
    if (seconds <= 0 || seconds > 3600) return R::error("play-month: S must be above 0 and at most 3600");
    const bool random = args.size() == 2 && args[1] == "random";
    if (args.size() == 2 && !random && args[1] != "first") return R::error("play-month: first or random");
    EventDriverHook* events = EventDriverHook::installed();
    const long limit = Driver::framesFor(seconds);
    long answers = 0, panels = 0;
    for (long frame = 0; frame < limit;) {
        bool answered = false;
        for (eng::Node* root : driver.stageRoots()) {
            if (!events || !events->eventOnStage(root)) continue;
            answered = events->answer(root, driver, [&](int n) {
                return random ? static_cast<int>(driver.rng().uniformInt(0, n - 1)) : 0;
            });
            if (answered) break;
        }
        if (answered) {
            ++answers;
            ++frame;
            continue;
        }
        // After a birthday the store opens; she leaves it at once, and the month goes on.
        if (MainStore* store = storeOnStage(driver)) {
            store->functionBack(nullptr);
            driver.advanceFrames(1);
            ++frame;
            continue;
        }
        ExecuteLayer* month = monthOnStage(driver);
        if (month && month->monthReportShown())
            return R::ok("ok play-month " + std::to_string(answers) + " answer(s) " + std::to_string(panels) +
                         " panel(s)");
        if (month && month->changePanel() && month->changePanel()->isVisibleOnStage()) {
            const eng::Size win = eng::Director::instance().winSize();
            driver.tapDesign(eng::Vec2(win.width / 2, win.height / 2));
            ++panels;
            ++frame;
            continue;
        }
        driver.advanceFrames(1);
        ++frame;
    }
    return R::failed("play-month: no month report after " + args[0] + " s");
}

// As a player with a keyboard (or a controller) plays the month: Enter whenever a story event or a change
// panel waits (lines move on, a question's option is focused, then answered), Escape out of the store a
// birthday opens, nothing while the days run.
CommandResult keysPlayMonthCommand(Driver& driver, const Args& args) {
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "pad"))
        return R::error("usage: keys-play-month S [pad]");
    const double seconds = std::atof(args[0].c_str());
    if (seconds <= 0 || seconds > 3600)
        return R::error("keys-play-month: S must be above 0 and at most 3600");
    const bool pad = args.size() == 2;
    if (pad && !VirtualPad::attached()) return R::failed("keys-play-month pad: no controller attached");
    if (!pad) eng::FocusNavigator::instance().setDevice(eng::InputDevice::Keyboard);
    // The controller's A and B (a frame down, one up), or the keys.
    auto press = [&](DesktopKeys::Command command) {
        if (pad)
            VirtualPad::press(driver, command == DesktopKeys::Command::Back ? "b" : "a");
        else
            DesktopKeys::command(command);
    };
    const long limit = Driver::framesFor(seconds);
    long presses = 0;
    for (long frame = 0; frame < limit; frame += 6) {
        ExecuteLayer* month = monthOnStage(driver);
        if (month && month->monthReportShown())
            return R::ok("ok keys-play-month " + std::to_string(presses) + " key(s)");
        if (storeOnStage(driver)) {
            press(DesktopKeys::Command::Back);
            ++presses;
        } else if (EventLayer::anyPlaying() ||
                   (month && month->changePanel() && month->changePanel()->isVisibleOnStage())) {
            press(DesktopKeys::Command::Press);
            ++presses;
        }
        driver.advanceFrames(6);
    }
    return R::failed("keys-play-month: no month report after " + args[0] + " s");
}

CommandResult expectMonthCommand(Driver& /*driver*/, const Args& args) {
    if (args.size() != 2) return R::error("usage: expect-month KEY V|none");
    const std::string* total = GameState::plan().monthChanges.get(args[0]);
    const std::string shown = total ? *total : "none";
    if (shown != args[1])
        return R::failed("expect-month " + args[0] + " " + args[1] + ": the total is " + shown);
    return R::ok("ok expect-month " + args[0] + " " + shown);
}

// The driver's own copy of the record's numbers, taken by mark-record.
MonthOpening::Values& markedRecord() {
    static MonthOpening::Values marked;
    return marked;
}

std::string describe(const std::vector<MonthOpening::Change>& lines) {
    if (lines.empty()) return "none";
    std::string out;
    for (const MonthOpening::Change& line : lines) {
        if (!out.empty()) out += " ";
        out += line.key + (line.by > 0 ? "+" : "") + std::to_string(line.by);
    }
    return out;
}

CommandResult markRecordCommand(Driver& /*driver*/, const Args& args) {
    if (!args.empty()) return R::error("usage: mark-record");
    markedRecord() = MonthOpening::of(GameState::player());
    return R::ok("ok mark-record coins " + std::to_string(markedRecord().coins));
}

CommandResult expectReportCommand(Driver& driver, const Args& args) {
    if (args.empty()) return R::error("usage: expect-report record|none|KEY+V KEY-V ...");
    ExecuteLayer* month = monthOnStage(driver);
    if (!month || !month->monthReportShown()) return R::failed("expect-report: no month report on stage");
    std::vector<MonthOpening::Change> wanted;
    if (args.size() == 1 && args[0] == "record") {
        if (markedRecord().attributes.empty()) return R::error("expect-report record: no mark-record before");
        wanted = MonthOpening::changes(markedRecord(), MonthOpening::of(GameState::player()),
                                       Attributes::displayOrder());
    } else if (!(args.size() == 1 && args[0] == "none")) {
        for (const std::string& arg : args) {
            const size_t sign = arg.find_first_of("+-", 1);
            int by = 0;
            if (sign == std::string::npos || !parseInt(arg.substr(sign + (arg[sign] == '+' ? 1 : 0)), by))
                return R::error("expect-report: " + arg + " is not KEY+V or KEY-V");
            wanted.push_back({arg.substr(0, sign), by});
        }
    }
    const std::string shown = describe(month->reportLines());
    if (month->reportLines() != wanted)
        return R::failed("expect-report " + describe(wanted) + ": the report shows " + shown);
    return R::ok("ok expect-report " + shown);
}

const bool added = [] {
    SetupCommands::addGotoTarget("planner", "the schedule planner", SetupCommands::routed(screen::kPlanner));
    SetupCommands::addGotoTarget("month", "the month execution of the current plan",
                                 SetupCommands::routed(screen::kMonth));
    DriverCommands::add("plan", "C0 C1 C2", "set the month plan: the course ids of the three blocks",
                        &planCommand);
    DriverCommands::add("play-month", "S [first|random]",
                        "play the running month as a player would (answer events, tap away change\n"
                        "                           panels) until its report shows; fail after S seconds",
                        &playMonthCommand);
    DriverCommands::add(
        "keys-play-month", "S [pad]",
        "play the running month with the keys alone: Enter for its events and change\n"
        "                           panels, Escape out of a birthday's store (pad: the attached\n"
        "                           controller's A and B); fail after S seconds",
        &keysPlayMonthCommand);
    DriverCommands::add("expect-month", "KEY V|none",
                        "fail unless the month's total change of KEY (an attribute or coins) is V",
                        &expectMonthCommand);
    DriverCommands::add("mark-record", "",
                        "keep the player record's numbers now (attributes, coins) for expect-report record",
                        &markRecordCommand);
    DriverCommands::add("expect-report", "record|none|KEY+V ...",
                        "fail unless the month report shows exactly these lines (record: what moved since\n"
                        "                           mark-record; none: no line)",
                        &expectReportCommand);
    return true;
}();

}  // namespace
