/*
 * Plays the whole game unattended through taps and the back key, and collects what went wrong in a
 * PlaythroughReport. play() alternates observe(), which turns log lines and player data into
 * problems, gaps and progress marks, with step(), which recognises the screen and makes one move
 * on it. Time is virtual, counted in frames, and choices come from draw() on one seeded generator,
 * so the order of draws is part of a run's behaviour. The per-screen counters and timers are reset
 * when the screen's name changes, and the handlers rely on that. The report also travels as text
 * lines, live and as a whole, which parse() puts together again.
 */
#include "Bot.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "Driver.h"
#include "DriverHooks.h"
#include "base/Log.h"
#include "data/Player.h"
#include "frame/GameManager.h"
#include "input/KeyDispatcher.h"
#include "menu/Menu.h"
#include "month/ExecuteLayer.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Transition.h"

namespace {

// Indexed by the numeric value of BotStrategy in both directions, so the order here must follow
// the enum.
const char* const kStrategyNames[] = {"random", "study", "work", "balanced", "social"};

// Classes and jobs of the planner (rest: 51 home, 52 out, 53 holiday trip).
const int kClasses[] = {1, 5, 9, 13, 17, 21, 25, 29};
// Both lists must keep eight entries, because pickCourse() reduces the seed modulo 8 to index
// them.
const int kJobs[] = {33, 34, 36, 38, 40, 42, 44, 46};

// Button pictures that close or leave a screen, tried when the back key does not.
bool leavesScreen(const std::string& picture) {
    for (const char* word : {"close", "gohome", "back", "return", "cancel", "gotit", "home"})
        if (picture.find(word) != std::string::npos) return true;
    return false;
}

// The course id of a planner card picture "button_class_<id>a.png" (an open course), else 0.
int openCourseOf(const std::string& picture) {
    // Returns 13 for "button_class_13a.png": the digits lie between the 13-character head and
    // "a.png", which has to be the very end of the name. "button_class_13b.png" gives 0.
    const std::string head = "button_class_";
    if (picture.compare(0, head.size(), head) != 0) return 0;
    size_t end = picture.find("a.png", head.size());
    if (end == std::string::npos || end + 5 != picture.size()) return 0;
    return std::atoi(picture.substr(head.size(), end - head.size()).c_str());
}

// The first picture name shown inside `node` that `match` accepts, or "".
std::string pictureInside(eng::Node* node, const std::function<bool(const std::string&)>& match) {
    // Searches depth first, the node before its children. A hidden node hides its whole subtree
    // from the search.
    if (!node->isVisible()) return "";
    if (!node->pictureName().empty() && match(node->pictureName())) return node->pictureName();
    for (eng::Node* child : node->getChildren()) {
        std::string found = pictureInside(child, match);
        if (!found.empty()) return found;
    }
    return "";
}

// The report format is one record per line, so a line break inside a message would be read back as
// a separate record.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

// An unknown name returns false and leaves `strategy` as the caller set it.
bool parseBotStrategy(const std::string& name, BotStrategy& strategy) {
    for (int i = 0; i < 5; ++i)
        if (name == kStrategyNames[i]) {
            strategy = static_cast<BotStrategy>(i);
            return true;
        }
    return false;
}

const char* botStrategyName(BotStrategy strategy) {
    return kStrategyNames[static_cast<int>(strategy)];
}

// Writes "key value" lines that parse() can read. An attribute line holds two parts after its key,
// the attribute's name and its value.
std::string PlaythroughReport::serialize() const {
    std::ostringstream os;
    os << "strategy " << strategy << "\nseed " << seed << "\nending " << ending << "\ncoins " << coins
       << "\nmonths " << months << "\nseconds " << seconds << "\n";
    for (const auto& [key, value] : attributes) os << "attribute " << key << " " << value << "\n";
    for (const std::string& p : problems) os << "problem " << oneLine(p) << "\n";
    for (const std::string& g : gaps) os << "gap " << oneLine(g) << "\n";
    return os.str();
}

// Adds to `report` without clearing it, so live lines and the final record can be fed in turn. For
// single values such as months the last line wins, while attributes and gaps are appended. Returns
// true if at least one line had the "key value" form, even with an unknown key.
bool PlaythroughReport::parse(const std::string& text, PlaythroughReport& report) {
    std::istringstream in(text);
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        // Splits at the first space only, so the value may contain spaces: "attribute a 12" gives
        // the key "attribute" and the value "a 12", which is cut again below.
        const std::string key = line.substr(0, space), value = line.substr(space + 1);
        any = true;
        if (key == "strategy") {
            report.strategy = value;
        } else if (key == "seed") {
            report.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (key == "ending") {
            report.ending = std::atoi(value.c_str());
        } else if (key == "coins") {
            report.coins = std::atoi(value.c_str());
        } else if (key == "months") {
            report.months = std::atoi(value.c_str());
        } else if (key == "seconds") {
            report.seconds = std::atof(value.c_str());
        } else if (key == "attribute") {
            size_t cut = value.find(' ');
            if (cut != std::string::npos)
                report.attributes.emplace_back(value.substr(0, cut), value.substr(cut + 1));
        } else if (key == "gap") {
            report.gaps.push_back(value);
        } else if (key == "problem") {
            // Problems are sent as they happen and again with the whole record.
            bool known = false;
            for (const std::string& p : report.problems) known = known || p == value;
            if (!known) report.problems.push_back(value);
        }
    }
    return any;
}

// Readable form for people; parse() does not read it. An ending of 0 is printed as "none".
std::string PlaythroughReport::describe(int number) const {
    std::ostringstream os;
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.0f", seconds);
    os << "playthrough " << number << ": strategy " << strategy << ", seed " << seed << ", ending "
       << (ending ? std::to_string(ending) : std::string("none")) << ", months " << months << ", " << secs
       << " virtual s\n  money " << coins << "\n  attributes";
    for (const auto& [key, value] : attributes) os << " " << key << "=" << value;
    os << "\n  problems";
    if (problems.empty()) os << " none";
    os << "\n";
    for (const std::string& p : problems) os << "    - " << p << "\n";
    if (!gaps.empty()) {
        os << "  known gaps of the content pack (" << gaps.size() << "):";
        for (const std::string& g : gaps) os << " " << g;
        os << "\n";
    }
    return os.str();
}

Bot::Bot(Driver& driver, BotStrategy strategy, unsigned seed)
    : driver_(driver), strategy_(strategy), rng_(seed) {
    report_.strategy = botStrategyName(strategy);
    report_.seed = seed;
}

// Virtual seconds: frames run so far times the fixed frame length. Every wait and limit here uses
// it, so none depends on how fast the machine runs, and time stands still unless frames advance.
double Bot::now() const {
    return static_cast<double>(eng::Director::instance().totalFrames()) * Driver::kFrameTime;
}

// A number from 0 to n - 1. For n of 1 or less it returns 0 without using the generator. Adding,
// removing or reordering a call shifts the later choices of a run with the same seed.
int Bot::draw(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

std::string Bot::buttonsOnStage() const {
    std::string names;
    int n = 0;
    for (eng::MenuItem* item : driver_.menuItemsMatching([](eng::Node*) { return true; })) {
        // At most twelve names, to keep the hang message short.
        if (++n > 12) break;
        std::string shown = pictureInside(item, [](const std::string&) { return true; });
        if (shown.empty()) shown = "?";
        names += " " + shown;
    }
    return names.empty() ? " none" : names;
}

// Each distinct text is reported once per run, and sent at once to live_ when there is one, so it
// is known even if the run never finishes.
void Bot::problem(const std::string& text) {
    if (!problemsSeen_.insert(text).second) return;
    report_.problems.push_back(text);
    if (live_) live_("problem " + oneLine(text) + "\n");
}

// Turns the file names mentioned in a free text into patterns for observe(). A part in angle
// brackets stands for a number: "img_<n>.png" becomes "img_[0-9]+\.png", which matches
// "img_12.png" but not "img_a.png". A name that occurs twice gives one pattern.
std::vector<std::regex> Bot::gapPatterns(const std::string& text) {
    static const std::regex word("[A-Za-z0-9_<>%.-]*[A-Za-z0-9_>]\\.(png|jpg|plist|csv|mp3)");
    std::vector<std::regex> out;
    std::set<std::string> seen;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
        const std::string name = it->str();
        if (!seen.insert(name).second) continue;
        std::string pattern;
        for (size_t i = 0; i < name.size(); ++i) {
            const char c = name[i];
            if (c == '<') {
                size_t close = name.find('>', i);
                if (close != std::string::npos) {
                    pattern += "[0-9]+";
                    // Jumps to the closing bracket, and the loop's increment then steps past it. A
                    // "<" that is never closed falls through and is matched literally.
                    i = close;
                    continue;
                }
            }
            // Only punctuation is escaped. A backslash before a letter or digit would give it
            // another meaning, as in \d or \b.
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') pattern += '\\';
            pattern += c;
        }
        out.emplace_back(pattern);
    }
    return out;
}

// True when the store holds a game whose year is 1 to 6. It is judged on a temporary Player, so
// the running game's own player is not touched.
bool Bot::savedGameUnfinished() {
    auto& prefs = eng::UserDefault::instance();
    if (!prefs.getBool("playerInfo")) return false;
    Player* saved = new Player();
    saved->parseSlotString(prefs.getString(Player::slotKey(0)));
    const bool unfinished = saved->year >= 1 && saved->year <= 6;
    saved->release();
    return unfinished;
}

// Reads the store's copy on disk rather than the values in memory, so it shows what a restart
// would find. False means the disk could not be read; a missing key is no failure and comes back
// as an unset flag or an empty string.
bool Bot::readSavedRecord(bool& saved, std::string& slot, std::string& world) {
    eng::PrefsValues disk;
    if (!eng::UserDefault::instance().readFromDisk(disk)) return false;
    auto text = [&disk](const std::string& key) -> const std::string* {
        auto it = disk.find(key);
        return it == disk.end() ? nullptr : &it->second.second;
    };
    const std::string* flag = text("playerInfo");
    saved = flag && (*flag == "1" || *flag == "true");
    slot = text(Player::slotKey(0)) ? *text(Player::slotKey(0)) : std::string();
    world = text("clothesString") ? *text("clothesString") : std::string();
    return true;
}

// Returns an empty string when all is well or nothing is saved, else the reason. The test is a
// round trip: both strings are loaded into a new Player, written out again and compared character
// by character, which reveals any field that is lost or altered on the way.
std::string Bot::checkSavedRecord() {
    bool saved = false;
    std::string slot, world;
    if (!readSavedRecord(saved, slot, world)) return "the store cannot be read back from the disk";
    if (!saved) return "";
    // A save is the flag and both strings, from one moment.
    if (slot.empty()) return "the save has no slot string";
    if (world.empty()) return "the save has no world string";
    Player* fresh = new Player();
    fresh->parseSlotString(slot);
    fresh->parseWorldString(world);
    std::string why;
    if (fresh->slotString() != slot)
        why = "the saved slot string does not load back: saved \"" + slot + "\", loaded \"" +
              fresh->slotString() + "\"";
    else if (fresh->worldString() != world)
        why = "the saved world string does not load back: saved \"" + world + "\", loaded \"" +
              fresh->worldString() + "\"";
    fresh->release();
    return why;
}

std::vector<std::string> Bot::attributesOutOfRange(const Player& player) {
    std::vector<std::string> out;
    for (const std::string& key : Player::attributeKeys()) {
        const std::string text = player.attributes.value(key);
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // The empty text needs its own test, because strtod() would give 0 with `end` on the
        // terminator. Text such as "12x" leaves `end` on the "x", and "nan" parses but is not
        // finite. The limits 0 and 999 themselves are allowed.
        if (text.empty() || *end != '\0' || !std::isfinite(v))
            out.push_back("attribute " + key + " is not a number: \"" + text + "\"");
        else if (v < 0 || v > 999)
            out.push_back("attribute " + key + " is outside 0..999: " + text);
    }
    return out;
}

std::vector<eng::MenuItem*> Bot::itemsWithPicture(
    const std::function<bool(const std::string&)>& match) const {
    return driver_.menuItemsMatching([&](eng::Node* n) { return match(n->pictureName()); });
}

// Taps the middle of the item, converted from its own coordinates to the stage. The count also
// covers taps made through tapPicture(), and the screen handlers use it to decide what to try
// next.
void Bot::tapItem(eng::MenuItem* item) {
    const eng::Size s = item->getContentSize();
    driver_.tapDesign(item->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2)));
    ++actionsOnScreen_;
}

// Taps the first item showing exactly this picture. False means there was none and nothing was
// tapped, so callers can go on to the next option.
bool Bot::tapPicture(const std::string& name) {
    auto items = itemsWithPicture([&](const std::string& p) { return p == name; });
    if (items.empty()) return false;
    tapItem(items.front());
    return true;
}

Bot::Screen Bot::currentScreen(std::string& name) const {
    name.clear();
    eng::Scene* running = eng::Director::instance().runningScene();
    if (!running) return Screen::None;
    // A transition gives no screen and an empty name. step() sees that as a change of name, so the
    // screen after it starts with fresh timers and counters even if it is of the same class as the
    // one before.
    if (dynamic_cast<eng::TransitionScene*>(running)) return Screen::None;
    static const std::pair<const char*, Screen> known[] = {
        {"LogoLayer", Screen::Logo},
        {"BeginScene", Screen::Title},
        {"BeginCGLayer", Screen::Opening},
        {"set_nameLayer", Screen::Naming},
        {"set_callnameLayer", Screen::CallName},
        {"MainLayer", Screen::Hub},
        {"ScheduleLayer", Screen::Planner},
        {"ExecuteLayer", Screen::Month},
        {"EndLayer", Screen::Endings},
    };
    std::string other;
    for (eng::Node* child : running->getChildren()) {
        const std::string cls = child->className();
        for (const auto& [className, screen] : known)
            if (cls == className) {
                name = cls;
                return screen;
            }
        // Remembers the first unlisted class as a fallback while the search for a listed one goes
        // on. Event layers are passed over because answerEvent() deals with them, and plain nodes
        // because their class name tells nothing.
        if (other.empty() && cls != "EventLayer" && cls != "Node" && cls != "Layer") other = cls;
    }
    name = other.empty() ? "Scene" : other;
    return Screen::Other;
}

// Lets the installed hook answer the first event found on the stage. Returns true when there was
// one, and the step ends there. The hook gets draw() for its choices, so they stay on the run's
// seeded sequence.
bool Bot::answerEvent() {
    EventDriverHook* hook = EventDriverHook::installed();
    if (!hook) return false;
    for (eng::Node* root : driver_.stageRoots()) {
        if (!hook->eventOnStage(root)) continue;
        const uint64_t before = eng::Director::instance().totalFrames();
        hook->answer(root, driver_, [&](int n) { return draw(n); });
        // At least one frame must pass. Otherwise now() would stand still, and play() could loop
        // for ever without reaching its hang or time limit.
        if (eng::Director::instance().totalFrames() == before) driver_.advanceFrames(1);
        return true;
    }
    return false;
}

// Works through the log lines gathered since the last call, then compares the player's data with
// the previous state for progress and new months.
void Bot::observe() {
    for (const std::string& line : pendingLog_) {
        if (line.rfind("missing picture ", 0) == 0 || line.rfind("missing file ", 0) == 0) {
            // The numbers are the lengths of the two prefixes, "missing picture " with 16
            // characters and "missing file " with 13, so only the file name is left.
            const std::string name = line.substr(line.rfind("missing picture ", 0) == 0 ? 16 : 13);
            bool known = false;
            // The pattern has to match the whole name. A name that fits is listed once under gaps;
            // one that does not becomes a problem.
            for (const std::regex& gap : knownGaps_) known = known || std::regex_match(name, gap);
            if (!known)
                problem(line);
            else if (gapsSeen_.insert(name).second)
                report_.gaps.push_back(name);
        } else if (line.rfind("event script ", 0) == 0 || line.find("EventID有误") != std::string::npos)
            problem("script error: " + line);
        else if (line.find("错误的跳转提示") != std::string::npos)
            problem("a jump with no scene route (" + screenName_ + ")");
        else if (line.rfind("preference store ", 0) == 0 || reportsDamagedData(line))
            problem(line);
    }
    pendingLog_.clear();

    const Player& p = *GameManager::shareGameManager()->player;
    // Calendar, number of seen events and ending state in one string. Any change to it counts as
    // progress and restarts the hang clock; taps and changes of screen alone do not.
    const std::string key = std::to_string(p.year) + "/" + std::to_string(p.month) + "/" +
                            std::to_string(p.day) + " " + std::to_string(p.seenEvents.size()) + " " +
                            std::to_string(p.lastEnding) + " " + std::to_string(p.endingSeen);
    if (key != progressKey_) {
        progressKey_ = key;
        progressAt_ = now();
    }
    // Numbers the months in one sequence, so the turn of a year is a step like any other: year 1
    // month 12 gives 24 and year 2 month 1 gives 25.
    const int monthKey = p.year * 12 + p.month;
    if (monthKey != lastMonthKey_) {
        // Only a step of exactly one is a month played. The first sighting, or a jump caused by
        // loading or starting a game, just sets the new base.
        if (lastMonthKey_ >= 0 && monthKey == lastMonthKey_ + 1) {
            ++report_.months;
            if (live_) live_("months " + std::to_string(report_.months) + "\n");
            // A new month was saved: the stored record must load back, and hold this calendar.
            const std::string why = checkSavedRecord();
            if (!why.empty()) problem(why);
            for (const std::string& bad : attributesOutOfRange(p)) problem(bad);
        }
        lastMonthKey_ = monthKey;
    }
}

// Runs until an ending has led back to the title, the run is stopped, the game quits, or a limit
// is passed. The limits are checked between steps, so a run can go over by the length of one step.
PlaythroughReport Bot::play(double limitSeconds) {
    eng::Log::setSink([this](const std::string& line) { pendingLog_.push_back(line); });
    const double start = now();
    progressAt_ = start;
    // Read before the first step, while the store still holds what an earlier run left. onTitle()
    // uses it to prefer the continue button.
    resume_ = savedGameUnfinished();
    while (!stopped_ && !done_) {
        observe();
        if (eng::Director::instance().isEnded()) {
            problem("the game ended on " + screenName_);
            break;
        }
        if (now() - progressAt_ > kHangSeconds) {
            problem("hang: no progress for " + std::to_string(static_cast<int>(kHangSeconds)) +
                    " virtual s on " + screenName_ + " (buttons:" + buttonsOnStage() + ")");
            break;
        }
        if (now() - start > limitSeconds) {
            problem("no ending after " + std::to_string(static_cast<int>(limitSeconds)) + " virtual s");
            break;
        }
        step();
    }
    // The last step may have logged something after the loop's final observe(), so the lines are
    // gathered once more.
    observe();
    // The sink holds a pointer to this bot and must not outlive the call.
    eng::Log::setSink(nullptr);
    const Player& p = *GameManager::shareGameManager()->player;
    // The player's last ending counts only when this run reached one; after a hang or a timeout
    // the field keeps its earlier value.
    if (done_) report_.ending = p.lastEnding;
    report_.coins = p.coins;
    for (const std::string& key : Player::attributeKeys())
        report_.attributes.emplace_back(key, p.attributes.value(key));
    report_.seconds = now() - start;
    return report_;
}

// Makes one move on the current screen. An open event is answered before the screen's own handler
// gets a turn, because events can lie over any screen.
void Bot::step() {
    std::string name;
    const Screen screen = currentScreen(name);
    if (name != screenName_) {
        screenName_ = name;
        screenSince_ = now();
        actionsOnScreen_ = 0;
        // One to five random taps are allowed on this visit before onOther() tries to leave.
        exploreBudget_ = 1 + draw(5);
        plannerBlock_ = 0;
    }
    if (answerEvent()) return;
    switch (screen) {
        case Screen::None:
        case Screen::Logo:
            driver_.advanceFrames(6);
            return;
        case Screen::Title:
            onTitle();
            return;
        case Screen::Opening:
            // Watch the opening now and then, else skip it.
            if (now() - screenSince_ > 3 && !tapPicture("button_skip.png")) driver_.advanceFrames(6);
            if (now() - screenSince_ <= 3) driver_.advanceFrames(6);
            return;
        case Screen::Naming:
            // For the first half second the left side is true, so the button is not even looked
            // for.
            if (now() - screenSince_ < 0.5 || !tapPicture("button_next.png")) driver_.advanceFrames(6);
            return;
        case Screen::CallName:
            if (now() - screenSince_ < 0.5) {
                driver_.advanceFrames(6);
            } else if (actionsOnScreen_ == 0) {
                if (!tapPicture(draw(2) ? "button_sex_male_1.png" : "button_sex_female_1.png"))
                    driver_.advanceFrames(6);
            } else if (!tapPicture("button_done.png")) {
                driver_.advanceFrames(6);
            }
            return;
        case Screen::Hub:
            reachedHub_ = true;
            onHub();
            return;
        case Screen::Planner:
            onPlanner();
            return;
        case Screen::Month:
            onMonth();
            return;
        case Screen::Endings:
            // Set before the screen is played, so that the next visit to the title ends the run.
            endingShown_ = true;
            onOther(name);
            return;
        case Screen::Other:
            onOther(name);
            return;
    }
}

// Decides between finishing, continuing and starting a new game. A title screen after the endings
// means the playthrough is complete.
void Bot::onTitle() {
    if (endingShown_) {
        done_ = true;
        return;
    }
    if (now() - screenSince_ < 1) {
        driver_.advanceFrames(6);
        return;
    }
    // A pop-up asking to start over a save: yes.
    if (tapPicture("button_yes.png")) return;
    // Once the hub has been reached, or an unfinished save was found at the start, the game is
    // continued rather than begun anew. If there is no continue button, the new game button below
    // is tried instead.
    const bool started = reachedHub_ || resume_;
    if ((quitToTitle_ || started) && tapPicture("button_continue.png")) {
        quitToTitle_ = false;
        resume_ = false;
        return;
    }
    if (!tapPicture("button_newgame.png")) driver_.advanceFrames(6);
}

// Handles the hub in a fixed order: wait for the plan button, clear whatever lies on top, make
// this month's side trips, then open the planner.
void Bot::onHub() {
    const Player& p = *GameManager::shareGameManager()->player;
    auto plan = itemsWithPicture([](const std::string& s) { return s == "button_main_plan1.png"; });
    if (plan.empty() || now() - screenSince_ < 0.5) {
        // The bottom menu slides in, or a banner or a pop-up is up: take what it offers.
        if (now() - screenSince_ > 3) {
            auto any = driver_.menuItemsMatching([](eng::Node*) { return true; });
            // After 3 seconds without the plan button any item is tried, up to 20 actions on this
            // visit. Past that it only waits, and the hang limit in play() ends the run if nothing
            // moves.
            if (!any.empty() && actionsOnScreen_ < 20) {
                tapItem(any[static_cast<size_t>(draw(static_cast<int>(any.size())))]);
                driver_.advanceFrames(12);
                return;
            }
        }
        driver_.advanceFrames(6);
        return;
    }
    // A pop-up over the hub (a notice, the missions, the talk menu...): its buttons come first.
    auto items = driver_.menuItemsMatching([](eng::Node*) { return true; });
    // Collects the items listed before the first one that belongs to the hub itself. With a close
    // button, a yes button and then "button_main_plan1.png", the overlay is the first two; with a
    // hub button first it is empty.
    std::vector<eng::MenuItem*> overlay;
    for (eng::MenuItem* item : items) {
        const std::string shown = pictureInside(item, [](const std::string&) { return true; });
        if (shown.rfind("button_main_", 0) == 0 || shown.rfind("img_main_", 0) == 0) break;
        overlay.push_back(item);
    }
    if (!overlay.empty()) {
        // Play it a little, then close it.
        std::vector<eng::MenuItem*> closing;
        for (eng::MenuItem* item : overlay)
            if (!pictureInside(item, leavesScreen).empty()) closing.push_back(item);
        // Two times out of three a closing button is chosen. Otherwise any of the pop-up's buttons
        // is tapped, so its other paths get played as well.
        if (!closing.empty() && draw(3) != 0)
            tapItem(closing[static_cast<size_t>(draw(static_cast<int>(closing.size())))]);
        else
            tapItem(overlay[static_cast<size_t>(draw(static_cast<int>(overlay.size())))]);
        driver_.advanceFrames(30);
        return;
    }
    const int monthKey = p.year * 12 + p.month;
    // Rolled once per calendar month, since the hub is entered again after each trip and would
    // otherwise draw new trips every time. Social gets one to three, the others none to two.
    if (hubTripMonth_ != monthKey) {
        hubTripMonth_ = monthKey;
        // Side trips this month: the talk, the status card, the wardrobe, the store, the missions...
        hubTrips_ = strategy_ == BotStrategy::Social ? 1 + draw(3) : draw(3);
        // Now and then quit to the title and continue.
        if (report_.months > 0 && draw(30) == 0) {
            quitToTitle_ = true;
            // About one month in thirty, after the first, the game is left with the back key,
            // which exercises saving and continuing.
            eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
            driver_.advanceFrames(1);
            return;
        }
    }
    if (hubTrips_ > 0) {
        // Counted down before the tap, so a trip is used up even when no item is found and the
        // planner is always reached in the end.
        --hubTrips_;
        auto items = driver_.menuItemsMatching([](eng::Node* n) {
            return !n->pictureName().empty() && n->pictureName() != "button_main_plan1.png";
        });
        if (!items.empty()) {
            tapItem(items[static_cast<size_t>(draw(static_cast<int>(items.size())))]);
            driver_.advanceFrames(30);
            return;
        }
    }
    tapItem(plan.front());
    driver_.advanceFrames(12);
}

// Chooses the kind of activity for one of the month's three blocks. Illness overrides the strategy
// and gives rest.
int Bot::categoryForBlock(int block) {
    // 0 classes, 1 jobs, 2 rest.
    const Player& p = *GameManager::shareGameManager()->player;
    if (p.isIll()) return 2;
    // Classes cost money: short of it, a block goes to work.
    const bool poor = p.coins < 1500;
    switch (strategy_) {
        case BotStrategy::Study:
            if (block == 1 && poor) return 1;
            // The third block is rest two times out of three, otherwise one more class. The work
            // strategy does the same with jobs.
            return block < 2 ? 0 : (draw(3) == 0 ? 0 : 2);
        case BotStrategy::Work:
            return block < 2 ? 1 : (draw(3) == 0 ? 1 : 2);
        case BotStrategy::Balanced:
            // Blocks 0, 1 and 2 become classes, a job and rest in turn; with fewer than 1500 coins
            // the first block is a job too.
            return block == 0 && poor ? 1 : block;
        case BotStrategy::Social:
            return block == 0 ? (poor ? 1 : draw(2)) : 2;
        case BotStrategy::Random:
            break;
    }
    return draw(3);
}

// Picks one of the open courses on the panel, or null for an empty list. The seed's favourites are
// tried first, then a draw among the rest.
eng::MenuItem* Bot::pickCourse(const std::vector<eng::MenuItem*>& courses) {
    if (courses.empty()) return nullptr;
    std::vector<std::pair<eng::MenuItem*, int>> ids;
    for (eng::MenuItem* item : courses)
        ids.emplace_back(item, openCourseOf(pictureInside(
                                   item, [](const std::string& s) { return openCourseOf(s) != 0; })));
    // Each playthrough has its favourite classes and job (from its seed), trained again and again, so
    // that the strategies bring different attributes high and reach different endings.
    const int favouriteClass = kClasses[report_.seed % 8];
    const int secondClass = kClasses[(report_.seed / 8 + 3) % 8];
    const int favouriteJob = kJobs[(report_.seed / 3) % 8];
    std::vector<std::pair<eng::MenuItem*, int>> preferred;
    for (const auto& entry : ids) {
        const int id = entry.second;
        if (strategy_ == BotStrategy::Social && id == 52) preferred.push_back(entry);
        if (strategy_ != BotStrategy::Random && (id == favouriteClass || id == favouriteJob))
            preferred.push_back(entry);
        if ((strategy_ == BotStrategy::Balanced || strategy_ == BotStrategy::Social) && id == secondClass)
            preferred.push_back(entry);
    }
    // One time in eight the favourites are passed over, so other courses are played too. With no
    // favourite open, that draw is not made.
    if (!preferred.empty() && draw(8) != 0)
        return preferred[static_cast<size_t>(draw(static_cast<int>(preferred.size())))].first;
    // Otherwise any open course, the holiday trip only for the random and social players.
    std::vector<std::pair<eng::MenuItem*, int>> allowed;
    for (const auto& entry : ids)
        if (entry.second != 53 || strategy_ == BotStrategy::Random || strategy_ == BotStrategy::Social)
            allowed.push_back(entry);
    // If the holiday trip is all that is open, it is allowed after all; the list must not be empty
    // for the draw below.
    if (allowed.empty()) allowed = ids;
    return allowed[static_cast<size_t>(draw(static_cast<int>(allowed.size())))].first;
}

// Handles one panel per step. Notices and the final question come first because they lie over the
// rest, then the course panel, the category panel and last the tiles, so a block is planned over
// several steps: tile, category, course.
void Bot::onPlanner() {
    if (now() - screenSince_ < 0.5) {
        driver_.advanceFrames(6);
        return;
    }
    // A notice (a locked course, too little money): taken away.
    if (tapPicture("button_gotit.png")) {
        driver_.advanceFrames(12);
        return;
    }
    // All three planned: start.
    if (tapPicture("button_yes.png")) {
        driver_.advanceFrames(30);
        return;
    }
    // The course panel is open: pick a course.
    auto courses = itemsWithPicture([](const std::string& s) { return openCourseOf(s) != 0; });
    if (!courses.empty()) {
        tapItem(pickCourse(courses));
        driver_.advanceFrames(30);
        return;
    }
    // The category panel is open: pick the strategy's category.
    static const char* const kCategories[] = {"button_obj_a1.png", "button_obj_b1.png", "button_obj_c1.png"};
    auto categories = itemsWithPicture([](const std::string& s) { return s.rfind("button_obj_", 0) == 0; });
    if (!categories.empty()) {
        const int wanted = categoryForBlock(plannerBlock_);
        // Falls back to rest when the wanted category is not offered, and to the first one shown
        // when rest is missing too.
        if (!tapPicture(kCategories[wanted]) && !tapPicture(kCategories[2])) tapItem(categories.front());
        // Moves on already, so that the search for a tile begins at the next block once the course
        // is chosen.
        ++plannerBlock_;
        driver_.advanceFrames(48);
        return;
    }
    // Open the next block's tiles.
    static const char* const kTiles[] = {"plan_tile_a1.png", "plan_tile_b1.png", "plan_tile_c1.png"};
    for (int i = 0; i < 3; ++i) {
        // Starts at the expected block and wraps round. If plannerBlock_ is 1 and only the third
        // tile is shown, i = 1 finds block 2.
        const int block = (plannerBlock_ + i) % 3;
        if (tapPicture(kTiles[block])) {
            // Records the block really opened, because the next step chooses the category from it.
            plannerBlock_ = block;
            driver_.advanceFrames(30);
            return;
        }
    }
    if (now() - screenSince_ > 60) {
        // Nothing the bot knows is offered: try what is there.
        auto any = driver_.menuItemsMatching([](eng::Node*) { return true; });
        if (!any.empty()) tapItem(any[static_cast<size_t>(draw(static_cast<int>(any.size())))]);
    }
    driver_.advanceFrames(6);
}

// Mostly lets time run while the month plays out. The report is looked for first, then the panel
// of changes, then a notice, and six frames pass when there is nothing to do.
void Bot::onMonth() {
    ExecuteLayer* month = nullptr;
    for (eng::Node* root : driver_.stageRoots())
        for (eng::Node* child : root->getChildren())
            if (auto* m = dynamic_cast<ExecuteLayer*>(child)) month = m;
    if (month && month->monthReportShown()) {
        if (!tapPicture("button_close.png"))
            driver_.advanceFrames(6);
        else
            driver_.advanceFrames(6);
        return;
    }
    // The panel may exist without being shown, so its visibility is tested too. A touch in the
    // middle of the window takes it away.
    if (month && month->changePanel() && month->changePanel()->isVisibleOnStage()) {
        const eng::Size win = eng::Director::instance().winSize();
        driver_.tapDesign(eng::Vec2(win.width / 2, win.height / 2));
        driver_.advanceFrames(6);
        return;
    }
    // A pop-up of the month (lack of money, a notice): take it away.
    if (tapPicture("button_gotit.png")) return;
    driver_.advanceFrames(6);
}

// Plays and then leaves any screen without a handler of its own, the endings included. The action
// count drives it: random taps up to the budget, then a repeating round of four ways out.
void Bot::onOther(const std::string& name) {
    if (now() - screenSince_ < 0.5) {
        driver_.advanceFrames(6);
        return;
    }
    auto items = driver_.menuItemsMatching([](eng::Node*) { return true; });
    // Play the screen a little: what it offers, at random.
    if (actionsOnScreen_ < exploreBudget_ && !items.empty()) {
        tapItem(items[static_cast<size_t>(draw(static_cast<int>(items.size())))]);
        driver_.advanceFrames(30);
        return;
    }
    // Then leave: the back key, then a button that closes or goes home, then anything.
    const double there = now() - screenSince_;
    // In turn: the back key, the topmost closing button, the back key again (a pop-up closed first),
    // then a touch anywhere or any button.
    const int tries = actionsOnScreen_ - exploreBudget_;
    if (tries % 4 == 0 || tries % 4 == 2) {
        eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
        driver_.advanceFrames(1);
        // The back key does not go through tapItem(), so it is counted by hand; otherwise the
        // round would stay on this turn.
        ++actionsOnScreen_;
        driver_.advanceFrames(30);
        return;
    }
    auto leaving = itemsWithPicture(leavesScreen);
    if (!leaving.empty() && tries % 4 == 1) {
        // The topmost: a pop-up's own button before the screen's under it.
        tapItem(leaving.front());
        driver_.advanceFrames(30);
        return;
    }
    if (tries % 4 == 3 && draw(2) == 0) {
        // Some screens end on a touch anywhere.
        const eng::Size win = eng::Director::instance().winSize();
        driver_.tapDesign(eng::Vec2(win.width / 2, win.height / 2));
        ++actionsOnScreen_;
        driver_.advanceFrames(30);
        return;
    }
    // Only on the fourth turn, and after more than 5 seconds here, is any button at all taken as
    // the way out.
    if (!items.empty() && there > 5 && tries % 4 == 3) {
        tapItem(items[static_cast<size_t>(draw(static_cast<int>(items.size())))]);
        driver_.advanceFrames(30);
        return;
    }
    // A turn that found nothing to do still counts. Without this, a screen with no closing button
    // would stay on turn 1 and never come back to the back key.
    ++actionsOnScreen_;
    driver_.advanceFrames(30);
    (void)name;
}
