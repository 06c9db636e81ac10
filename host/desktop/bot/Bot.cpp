/*
 * Plays whole games without a person, by looking at what is on stage, tapping buttons known by
 * their picture names and letting virtual time pass. play() repeats two calls: observe() works
 * through the log lines caught since the last round and checks the calendar and the stored save,
 * then step() names the screen, answers an event if one is on stage, and otherwise hands over to
 * that screen's handler. The handlers share counters that step() resets when the screen's name
 * changes. The bot's choices come from draw(), so an added or dropped call shifts the later
 * choices of the same seed. The result is a PlaythroughReport, which serialize() and parse() carry
 * as lines of text.
 */
#include "bot/Bot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/GameManager.h"
#include "base/Log.h"
#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "input/KeyDispatcher.h"
#include "menu/Menu.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Transition.h"
#include "screens/month/ExecuteLayer.h"
#include "screens/month/ScheduleLayer.h"
#include "screens/story/EventLayer.h"
#include "sprites/TextureCache.h"
#include "state/Catalog.h"
#include "state/Player.h"

namespace {

// Button pictures that close or leave a screen, tried when the back key does not.
bool leavesScreen(const std::string& picture) {
    // The words are looked for anywhere in the name, so a new picture that contains one of them
    // counts as a way out as well.
    for (const char* word : {"close", "gohome", "back", "return", "cancel", "gotit", "home"})
        if (picture.find(word) != std::string::npos) return true;
    return false;
}

// A picture's name with its second-language mark taken out ("button_x_ft.png" -> "button_x.png"), so the
// bot knows the same buttons and cards in either language.
std::string firstLanguageName(const std::string& picture) {
    const std::string mark = "_ft.png";
    // Names no longer than the mark return unchanged; for a shorter one the subtraction in
    // compare() would wrap round, as sizes are unsigned.
    if (picture.size() <= mark.size() ||
        picture.compare(picture.size() - mark.size(), mark.size(), mark) != 0)
        return picture;
    return picture.substr(0, picture.size() - mark.size()) + ".png";
}

// The course id of a planner card picture "button_class_<id>a.png" (an open course), else 0.
int openCourseOf(const std::string& picture) {
    const std::string head = "button_class_";
    if (picture.compare(0, head.size(), head) != 0) return 0;
    size_t end = picture.find("a.png", head.size());
    // The ending must be the very end of the name. In "button_class_12a.png" the head takes 13
    // characters, "a.png" is found at 15, and 15 + 5 is the length 20, so the id is 12. Another
    // letter before ".png" gives 0.
    if (end == std::string::npos || end + 5 != picture.size()) return 0;
    return std::atoi(picture.substr(head.size(), end - head.size()).c_str());
}

// The first picture name shown inside `node` that `match` accepts, or "".
std::string pictureInside(eng::Node* node, const std::function<bool(const std::string&)>& match) {
    // Searches depth first, the node before its children, and an invisible node hides its whole
    // subtree. `match` sees the first-language name, and that is also what comes back.
    if (!node->isVisible()) return "";
    const std::string shown = firstLanguageName(node->pictureName());
    if (!shown.empty() && match(shown)) return shown;
    for (eng::Node* child : node->getChildren()) {
        std::string found = pictureInside(child, match);
        if (!found.empty()) return found;
    }
    return "";
}

// The report's text form has one record to a line, so a line break inside a message would start a
// false record when parse() reads it.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

// Writes a key, a space and the value on each line. parse() must know every key written here, and
// free text has to stay last on its line, because parse() takes all that follows as the text.
std::string PlaythroughReport::serialize() const {
    std::ostringstream os;
    os << "strategy " << strategy << "\nseed " << seed << "\nending " << ending << "\ncoins " << coins
       << "\nmonths " << months << "\nseconds " << seconds << "\n";
    for (const auto& [key, value] : attributes) os << "attribute " << key << " " << value << "\n";
    for (const auto& [key, value] : favours) os << "favour " << key << " " << value << "\n";
    for (const auto& [id, times] : events) os << "event " << id << " " << times << "\n";
    for (const auto& [id, blocks] : courses) os << "course " << id << " " << blocks << "\n";
    for (const auto& [place, visits] : places) os << "place " << place << " " << visits << "\n";
    os << "parent " << parentSex << "\n";
    os << "pictures " << decodes << " " << decodedPictures << " " << decodedBytes << "\n";
    for (int id : confessions) os << "confession " << id << "\n";
    for (const std::string& who : confessedTo) os << "confessed " << who << "\n";
    for (const std::string& p : problems) os << "problem " << oneLine(p) << "\n";
    for (const std::string& g : gaps) os << "gap " << oneLine(g) << "\n";
    os << "lines " << linesShown << " " << linesRepeated << "\nmonthsempty " << monthsTallied << " "
       << monthsWithoutScene << "\n";
    for (const auto& [times, text] : repeatedLines) os << "repeat " << times << " " << oneLine(text) << "\n";
    for (const auto& [id, times] : yearlyRepeats) os << "yearly " << id << " " << times << "\n";
    return os.str();
}

// Adds to `report` without clearing it, so single lines sent during play and the whole record can
// go into the same object. Single values and entries kept by id are overwritten, while lists such
// as attributes and gaps grow, so a second whole record would double them. Unknown keys are
// skipped, yet they still make the result true.
bool PlaythroughReport::parse(const std::string& text, PlaythroughReport& report) {
    std::istringstream in(text);
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        size_t space = line.find(' ');
        if (space == std::string::npos) continue;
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
            // Cuts at the first space. An attribute with empty text still has its space after the
            // key, so it comes back as an empty value and is not lost.
            size_t cut = value.find(' ');
            if (cut != std::string::npos)
                report.attributes.emplace_back(value.substr(0, cut), value.substr(cut + 1));
        } else if (key == "favour") {
            size_t cut = value.find(' ');
            if (cut != std::string::npos)
                report.favours.emplace_back(value.substr(0, cut), value.substr(cut + 1));
        } else if (key == "event") {
            int id = 0, times = 0;
            // Both numbers must be read or the entry is dropped. Assignment, not addition, keeps a
            // record that arrives twice from counting twice.
            if (std::sscanf(value.c_str(), "%d %d", &id, &times) == 2) report.events[id] = times;
        } else if (key == "course") {
            int id = 0, blocks = 0;
            if (std::sscanf(value.c_str(), "%d %d", &id, &blocks) == 2) report.courses[id] = blocks;
        } else if (key == "place") {
            size_t cut = value.find(' ');
            if (cut != std::string::npos)
                report.places.emplace_back(value.substr(0, cut), value.substr(cut + 1));
        } else if (key == "confessed") {
            report.confessedTo.insert(value);
        } else if (key == "confession") {
            report.confessions.push_back(std::atoi(value.c_str()));
        } else if (key == "parent") {
            report.parentSex = std::atoi(value.c_str());
        } else if (key == "pictures") {
            unsigned long long n = 0, distinct = 0, bytes = 0;
            if (std::sscanf(value.c_str(), "%llu %llu %llu", &n, &distinct, &bytes) == 3) {
                report.decodes = n;
                report.decodedPictures = distinct;
                report.decodedBytes = bytes;
            }
        } else if (key == "lines") {
            std::sscanf(value.c_str(), "%d %d", &report.linesShown, &report.linesRepeated);
        } else if (key == "monthsempty") {
            std::sscanf(value.c_str(), "%d %d", &report.monthsTallied, &report.monthsWithoutScene);
        } else if (key == "repeat") {
            const size_t cut = value.find(' ');
            // atoi stops at the space, and the text may hold spaces of its own: "3 Good morning"
            // becomes 3 and "Good morning".
            if (cut != std::string::npos)
                report.repeatedLines.emplace_back(std::atoi(value.c_str()), value.substr(cut + 1));
        } else if (key == "yearly") {
            int id = 0, times = 0;
            if (std::sscanf(value.c_str(), "%d %d", &id, &times) == 2) report.yearlyRepeats[id] = times;
        } else if (key == "gap") {
            report.gaps.push_back(value);
        } else if (key == "problem") {
            // Problems are sent as they happen and again with the whole record.
            bool known = false;
            // The comparison works because problem() and serialize() both put the text through
            // oneLine(), so the two copies are equal.
            for (const std::string& p : report.problems) known = known || p == value;
            if (!known) report.problems.push_back(value);
        }
    }
    return any;
}

// The readable form of the report. An ending of 0 prints as "none", and sections such as
// confessions, events and pictures are left out when there is nothing to tell.
std::string PlaythroughReport::describe(int number) const {
    std::ostringstream os;
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.0f", seconds);
    os << "playthrough " << number << ": strategy " << strategy << ", seed " << seed << ", ending "
       << (ending ? std::to_string(ending) : std::string("none")) << ", months " << months << ", " << secs
       << " virtual s\n  money " << coins << "\n  attributes";
    for (const auto& [key, value] : attributes) os << " " << key << "=" << value;
    os << "\n  favours";
    for (const auto& [key, value] : favours) os << " " << key << "=" << value;
    os << "\n  outings";
    for (const auto& [place, visits] : places) os << " " << place << "=" << visits;
    if (!confessions.empty()) {
        os << "\n  confessions";
        for (int id : confessions) os << " " << id;
    }
    if (!events.empty()) {
        auto most = events.begin();
        int plays = 0;
        for (auto it = events.begin(); it != events.end(); ++it) {
            plays += it->second;
            // The strict comparison lets the first of several equally played events stand.
            if (it->second > most->second) most = it;
        }
        os << "\n  events " << plays << " played, " << events.size() << " different, the most played "
           << most->first << " (" << most->second << " times)";
    }
    if (decodes > 0) {
        char mb[32];
        // A megabyte is 1 << 20 bytes here: 52428800 bytes print as 50 MB.
        std::snprintf(mb, sizeof mb, "%.0f", static_cast<double>(decodedBytes) / (1 << 20));
        os << "\n  pictures " << decodes << " decoded, " << decodedPictures << " different, " << mb << " MB";
    }
    // This condition also guards the division: 30 repeated lines of 120 shown give 25 %, and a
    // game without lines has no share.
    if (linesShown > 0) {
        char share[16];
        std::snprintf(share, sizeof share, "%.0f", 100.0 * linesRepeated / linesShown);
        os << "\n  lines " << linesShown << " shown, " << linesRepeated << " repeat one shown before ("
           << share << " %); months without a conditional scene " << monthsWithoutScene << " of "
           << monthsTallied;
    }
    if (!yearlyRepeats.empty()) {
        os << "\n  yearly scripts played more than once";
        for (const auto& [id, times] : yearlyRepeats) os << " " << id << "×" << times;
    }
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

namespace {

// The events a table's conditions raise: the rows of the workbook, outing and celebration tables.
std::set<int> conditionalEvents() {
    // A set, so an event named by several rows or tables counts once. Rows without a positive
    // number are passed over.
    std::set<int> ids;
    const Catalog& c = Catalog::shared();
    for (const auto* table : {&c.workbookTable, &c.gooutTable, &c.celebrationTable})
        for (const Dict& row : *table) {
            const int id = std::atoi(row.value("num").c_str());
            if (id > 0) ids.insert(id);
        }
    return ids;
}

// The festivals and the birthday: told once a year.
const std::set<int> kYearlyEvents = {12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

}  // namespace

Bot::Bot(Driver& driver, const BotPlan& plan, unsigned seed)
    : driver_(driver), plan_(plan), rng_(seed), tally_(conditionalEvents(), kYearlyEvents) {
    // Written at the start, so a report of a game that breaks off still names the plan and the
    // seed it was played with.
    report_.strategy = plan.name;
    report_.seed = seed;
}

// Time is counted in frames, not by the clock, so the waits and limits in this code do not depend
// on how fast the machine runs.
double Bot::now() const {
    return static_cast<double>(eng::Director::instance().totalFrames()) * Driver::kFrameTime;
}

int Bot::draw(int n) {
    // Gives a number from 0 to n - 1. With one choice or none it returns 0 without touching the
    // generator, so a forced choice does not shift the later ones.
    if (n <= 1) return 0;
    return rng_.uniformInt(0, n - 1);
}

// Text for the hang message: the first 12 buttons at most, with "?" for one that shows no picture.
// The names and " none" bring their own leading space, because the caller writes "buttons:" right
// before them.
std::string Bot::buttonsOnStage() const {
    std::string names;
    int n = 0;
    for (eng::MenuItem* item : driver_.menuItemsMatching([](eng::Node*) { return true; })) {
        if (++n > 12) break;
        std::string shown = pictureInside(item, [](const std::string&) { return true; });
        if (shown.empty()) shown = "?";
        names += " " + shown;
    }
    return names.empty() ? " none" : names;
}

void Bot::problem(const std::string& text) {
    // The same text is recorded once, however often it happens. A new one also goes out through
    // live_ at once, so the receiver has it even if the game never reaches its full report.
    if (!problemsSeen_.insert(text).second) return;
    report_.problems.push_back(text);
    if (live_) live_("problem " + oneLine(text) + "\n");
}

// Makes one pattern for each different file name found in the text. "card_<id>.png" becomes
// "card_[0-9]+\.png", which fits card_7.png but not card_x.png.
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
                // Whatever stands between the brackets means any number. Setting `i` to the
                // closing bracket lets the loop's own step move past it; a '<' without a '>' falls
                // through and is matched as itself.
                size_t close = name.find('>', i);
                if (close != std::string::npos) {
                    pattern += "[0-9]+";
                    i = close;
                    continue;
                }
            }
            // Other punctuation gets a backslash, so that the dot of ".png" stands for a dot and
            // not for any character.
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') pattern += '\\';
            pattern += c;
        }
        out.emplace_back(pattern);
    }
    return out;
}

// Loads the slot string into a Player of its own, so the game's current player is not touched.
// Years 1 to 6 count as a game still under way; play() then lets onTitle() continue it. The Player
// is given back with release().
bool Bot::savedGameUnfinished() {
    auto& prefs = eng::UserDefault::instance();
    if (!prefs.getBool("playerInfo")) return false;
    Player* saved = new Player();
    saved->parseSlotString(prefs.getString(Player::slotKey(0)));
    const bool unfinished = saved->year >= 1 && saved->year <= 6;
    saved->release();
    return unfinished;
}

// Reads the store's file and not the values in memory, so the check covers what was really
// written. False means the file could not be read; a missing key gives an empty string or an unset
// flag and still returns true.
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

// Returns the complaint, or an empty text when there is none, which includes a store without a
// save. The two strings are loaded into one new Player, slot first and world second, and written
// out again; each must come back character for character. The world string is compared once the
// slot string has passed.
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
        // strtod leaves `end` at the terminating zero for empty text and also accepts "nan" and
        // "inf", so both need their own test. The bounds belong to the range: 999 passes and 999.5
        // is reported.
        if (text.empty() || *end != '\0' || !std::isfinite(v))
            out.push_back("attribute " + key + " is not a number: \"" + text + "\"");
        else if (v < 0 || v > 999)
            out.push_back("attribute " + key + " is outside 0..999: " + text);
    }
    return out;
}

// Names are compared in their first-language form, so the names written in this code carry no
// language mark.
std::vector<eng::MenuItem*> Bot::itemsWithPicture(
    const std::function<bool(const std::string&)>& match) const {
    return driver_.menuItemsMatching(
        [&](eng::Node* n) { return match(firstLanguageName(n->pictureName())); });
}

// Touches the middle of the item, converted from its own coordinates to the stage's. The tap is
// counted in actionsOnScreen_, by which onOther() knows how far it has got; code that calls the
// driver's tap directly has to count for itself where that matters.
void Bot::tapItem(eng::MenuItem* item) {
    const eng::Size s = item->getContentSize();
    driver_.tapDesign(item->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2)));
    ++actionsOnScreen_;
}

// Needs the exact name and takes the first match. False means nothing was tapped, so callers can
// try another picture or let frames pass.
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
    // A scene change counts as no screen, with an empty name. step() takes that as a new name, so
    // returning to the same screen through a transition seen here starts its counters afresh.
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
        // EventLayer, Node and Layer do not tell one screen from another, so the first child of
        // another class gives the name. It is "Scene" when there is none.
        if (other.empty() && cls != "EventLayer" && cls != "Node" && cls != "Layer") other = cls;
    }
    name = other.empty() ? "Scene" : other;
    return Screen::Other;
}

bool Bot::answerEvent() {
    EventDriverHook* hook = EventDriverHook::installed();
    if (!hook) return false;
    for (eng::Node* root : driver_.stageRoots()) {
        if (!hook->eventOnStage(root)) continue;
        const uint64_t before = eng::Director::instance().totalFrames();
        hook->answer(root, driver_, [&](int n) { return pickOption(n); });
        // If the hook let no time pass, one frame is spent here. The limits in play() count
        // virtual time, so a round without frames could repeat without ever reaching them.
        if (eng::Director::instance().totalFrames() == before) driver_.advanceFrames(1);
        return true;
    }
    return false;
}

void Bot::observe() {
    const Player& current = *GameManager::shareGameManager()->player;
    // Months are numbered through the whole game: year 2, month 3 gives 15. 0 stands for the time
    // before the calendar has started.
    const int tallyMonth =
        current.year >= 1 && current.month >= 1 ? (current.year - 1) * 12 + current.month : 0;
    // Nothing called in this loop may write to the log: the sink set by play() appends to
    // pendingLog_, and growing it would invalidate the iterators in use here.
    for (const std::string& line : pendingLog_) {
        countEvent(line);
        tally_.observe(line, tallyMonth);
        if (line.rfind("missing picture ", 0) == 0 || line.rfind("missing file ", 0) == 0) {
            // The prefixes are 16 and 13 characters long, so "missing file a.csv" leaves "a.csv".
            // regex_match then wants the whole name to fit a known gap, not just a part of it.
            const std::string name = line.substr(line.rfind("missing picture ", 0) == 0 ? 16 : 13);
            bool known = false;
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
    // Progress is a change of the date, of the number of seen events or of the ending. Taps alone
    // do not count, so a bot going round in menus still runs into the hang limit.
    const std::string key = std::to_string(p.year) + "/" + std::to_string(p.month) + "/" +
                            std::to_string(p.day) + " " + std::to_string(p.seenEvents.size()) + " " +
                            std::to_string(p.lastEnding) + " " + std::to_string(p.endingSeen);
    if (key != progressKey_) {
        progressKey_ = key;
        progressAt_ = now();
    }
    const int monthKey = p.year * 12 + p.month;
    if (monthKey != lastMonthKey_) {
        // A negative last key means no month has been seen yet. December of year 1 is 24 and
        // January of year 2 is 25, so a new year is a step of one as well. Any other jump, such as
        // a different game being loaded, just sets the new starting point and counts no month.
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

// Plays until the ending was seen, the bot was stopped, the game ended itself or a limit was
// passed. The report is filled in after each of these, so a broken-off game still shows the state
// it reached. The sink holds `this` and is therefore taken away before returning.
PlaythroughReport Bot::play(double limitSeconds) {
    eng::Log::setSink([this](const std::string& line) { pendingLog_.push_back(line); });
    const double start = now();
    progressAt_ = start;
    // Asked before the first step, since the title screen needs to know whether there is a game to
    // continue.
    resume_ = savedGameUnfinished();
    while (!stopped_ && !done_) {
        observe();
        if (eng::Director::instance().isEnded()) {
            problem("the game ended on " + screenName_);
            break;
        }
        // Two limits in virtual time: this one runs from the last progress seen by observe(), the
        // next one from the start of play(), so a game that moves on but does not end is stopped
        // too.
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
    // Once more, for the lines logged by the last step, which would otherwise be missing from the
    // report.
    observe();
    eng::Log::setSink(nullptr);
    const Player& p = *GameManager::shareGameManager()->player;
    // Set for a finished game alone, so lastEnding of a game broken off is not reported as its
    // result.
    if (done_) report_.ending = p.lastEnding;
    report_.coins = p.coins;
    const eng::TextureCache::Stats pictures = eng::TextureCache::instance().stats();
    report_.decodes = pictures.misses;
    report_.decodedPictures = pictures.distinct;
    report_.decodedBytes = pictures.decodedBytes;
    for (const std::string& key : Player::attributeKeys())
        report_.attributes.emplace_back(key, p.attributes.value(key));
    for (const std::string& key : Player::favourKeys()) {
        const std::string value = p.favour.value(key);
        // Goes through a number, so an empty favour is reported as 0, while attributes keep their
        // text as it is.
        report_.favours.emplace_back(key, std::to_string(std::atoi(value.c_str())));
    }
    for (const auto& [id, blocks] : p.classDays) {
        const int n = std::atoi(blocks.c_str());
        if (n > 0) report_.courses[std::atoi(id.c_str())] = n;
    }
    for (const auto& [place, visits] : p.placeVisits)
        if (std::atoi(visits.c_str()) > 0) report_.places.emplace_back(place, visits);
    report_.parentSex = p.parentSex;
    for (const auto* table : {&Catalog::shared().workbookTable, &Catalog::shared().gooutTable})
        for (const Dict& row : *table) {
            // The cell as the tables hold it may carry line-end white space: its number counts.
            const std::string id = std::to_string(std::atoi(row.value("num").c_str()));
            // A confession is a row with a `lovetop` cell whose event the player has seen. A cell
            // of 3 gives "man3"; confessedTo takes a person once, even when two such events were
            // seen.
            if (!row.value("lovetop").empty() &&
                std::find(p.seenEvents.begin(), p.seenEvents.end(), id) != p.seenEvents.end()) {
                report_.confessions.push_back(std::atoi(id.c_str()));
                report_.confessedTo.insert("man" + std::to_string(std::atoi(row.value("lovetop").c_str())));
            }
        }
    report_.linesShown = tally_.linesShown();
    report_.linesRepeated = tally_.linesRepeated();
    report_.monthsTallied = tally_.monthsPlayed();
    report_.monthsWithoutScene = tally_.monthsWithoutScene();
    report_.repeatedLines = tally_.mostRepeated(40);
    report_.yearlyRepeats = tally_.yearlyRepeats();
    report_.seconds = now() - start;
    return report_;
}

void Bot::step() {
    std::string name;
    const Screen screen = currentScreen(name);
    if (name != screenName_) {
        screenName_ = name;
        screenSince_ = now();
        actionsOnScreen_ = 0;
        // From 1 to 5 taps of free play before onOther() starts to leave the screen.
        exploreBudget_ = 1 + draw(5);
        plannerBlock_ = 0;
    }
    // Comes before the switch because an event can lie over any screen, and the handlers below
    // would tap at what is under it. The counters above are already up to date by then.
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
            // The half second gives the screen time to build up. If the button is not there after
            // that, frames pass and the next step tries again.
            if (now() - screenSince_ < 0.5 || !tapPicture("button_next.png")) driver_.advanceFrames(6);
            return;
        case Screen::CallName:
            if (now() - screenSince_ < 0.5) {
                driver_.advanceFrames(6);
            } else if (actionsOnScreen_ == 0) {
                // The father or the mother (the mother's button shows itself chosen at first).
                bool father = draw(2) != 0;
                // A positive value in the plan means the father, a negative one the mother, and 0
                // leaves it to the draw. The draw is made in either case, so a fixed parent uses
                // up a random value just the same.
                if (plan_.parent != 0) father = plan_.parent > 0;
                if (!(father
                          ? tapPicture("button_sex_male_1.png")
                          : tapPicture("button_sex_female_1.png") || tapPicture("button_sex_female_2.png")))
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
            // Remembered because this screen is not yet the finish: onTitle() ends the playthrough
            // when the title comes back after it.
            endingShown_ = true;
            onOther(name);
            return;
        case Screen::Other:
            onOther(name);
            return;
    }
}

// Checks in this order: the end after an ending, a wait for the screen, the question about the
// save, continuing, and last a new game. With an empty store and no visit to the hub yet, the
// continue button is passed over and a new game starts.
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
    // There is a game to go on with if this playthrough has reached the hub or the store held an
    // unfinished one at the start. reachedHub_ stays set, so a later return to the title continues
    // again.
    const bool started = reachedHub_ || resume_;
    if ((quitToTitle_ || started) && tapPicture("button_continue.png")) {
        quitToTitle_ = false;
        resume_ = false;
        return;
    }
    if (!tapPicture("button_newgame.png")) driver_.advanceFrames(6);
}

void Bot::onHub() {
    const Player& p = *GameManager::shareGameManager()->player;
    auto plan = itemsWithPicture([](const std::string& s) { return s == "button_main_plan1.png"; });
    if (plan.empty() || now() - screenSince_ < 0.5) {
        // The bottom menu slides in, or a banner or a pop-up is up: take what it offers. The cap
        // counts only taps while the plan is hidden: a month of side trips must not use it up.
        if (now() - screenSince_ > 3) {
            auto any = driver_.menuItemsMatching([](eng::Node*) { return true; });
            // After 20 taps that did not uncover the plan button, frames just pass until the hang
            // limit in play() reports the screen.
            if (!any.empty() && hubTapsCovered_ < 20) {
                ++hubTapsCovered_;
                tapItem(any[static_cast<size_t>(draw(static_cast<int>(any.size())))]);
                driver_.advanceFrames(12);
                return;
            }
        }
        driver_.advanceFrames(6);
        return;
    }
    hubTapsCovered_ = 0;
    // Comes before the pop-up handling below, which would otherwise close the talk menu that
    // talkOnHub() has just opened.
    if (talkOnHub()) return;
    // A pop-up over the hub (a notice, the missions, the talk menu...): its buttons come first.
    auto items = driver_.menuItemsMatching([](eng::Node*) { return true; });
    std::vector<eng::MenuItem*> overlay;
    // The items come topmost first, so those before the first button or image of the hub itself
    // belong to something lying over it.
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
        // Two times in three a closing button is taken if there is one; otherwise any button of
        // the pop-up, which may be a closing one as well.
        if (!closing.empty() && draw(3) != 0)
            tapItem(closing[static_cast<size_t>(draw(static_cast<int>(closing.size())))]);
        else
            tapItem(overlay[static_cast<size_t>(draw(static_cast<int>(overlay.size())))]);
        driver_.advanceFrames(30);
        return;
    }
    const int monthKey = p.year * 12 + p.month;
    // Once for each month: the number of side trips is drawn, from 0 up to one less than the
    // plan's figure, so a figure of 4 gives 0 to 3.
    if (hubTripMonth_ != monthKey) {
        hubTripMonth_ = monthKey;
        // Side trips this month: the talk, the status card, the wardrobe, the store, the missions...
        hubTrips_ = draw(plan_.hubTrips);
        // Now and then quit to the title and continue.
        if (report_.months > 0 && draw(30) == 0) {
            quitToTitle_ = true;
            eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
            driver_.advanceFrames(1);
            return;
        }
    }
    if (hubTrips_ > 0) {
        // Counted down before looking, so a month without anything to tap still comes to its plan.
        // The plan button is left out of the choice because it ends the trips.
        --hubTrips_;
        auto trips = driver_.menuItemsMatching([](eng::Node* n) {
            return !n->pictureName().empty() &&
                   firstLanguageName(n->pictureName()) != "button_main_plan1.png";
        });
        if (!trips.empty()) {
            tapItem(trips[static_cast<size_t>(draw(static_cast<int>(trips.size())))]);
            driver_.advanceFrames(30);
            return;
        }
    }
    tapItem(plan.front());
    driver_.advanceFrames(12);
}

// Draws what the next block is for, weighted by the plan's shares. With shares of 3 class, 2 job,
// 1 rest, 0 out and 1 any, the total is 7; a draw of 4 is past the 3 of class, leaves 1, and falls
// in the 2 of job. What no listed share covers stays Any, as does a plan whose shares are all 0.
// An ill player rests without a draw.
Bot::Use Bot::useForBlock() {
    const Player& p = *GameManager::shareGameManager()->player;
    if (p.isIll()) return Use::Rest;
    const double power = std::atof(p.attributes.value("physical_power").c_str());
    const double tired = std::atof(p.attributes.value("tired").c_str());
    const int total = plan_.classShare + plan_.jobShare + plan_.restShare + plan_.outShare + plan_.anyShare;
    int r = draw(total > 0 ? total : 1);
    Use use = Use::Any;
    for (const auto& [share, u] : {std::pair<int, Use>{plan_.classShare, Use::Class},
                                   {plan_.jobShare, Use::Job},
                                   {plan_.restShare, Use::Rest},
                                   {plan_.outShare, Use::Out}}) {
        if (r < share) {
            use = u;
            break;
        }
        r -= share;
    }
    if (!plan_.careful) return use;
    // A careful player rests before she falls ill (a block tires her by about 15) and works when a
    // class could not be paid.
    if (tired + 20 > power && use != Use::Out) return Use::Rest;
    if (use == Use::Class && p.coins < 1500) return Use::Job;
    return use;
}

// Returns the class or job to take first so that `course` opens, or 0 when there is nothing to
// prepare: the course has no opening event, already has a level, or its event has been seen. 0
// also comes back if the event's row names neither.
int Bot::preparingCourse(int course) const {
    GameManager* gm = GameManager::shareGameManager();
    const Player& p = *gm->player;
    const std::string event = ScheduleLayer::openingEvent(course);
    if (event.empty() || std::atoi(p.classLevels.value(std::to_string(course)).c_str()) != 0 ||
        std::find(p.seenEvents.begin(), p.seenEvents.end(), event) != p.seenEvents.end())
        return 0;
    // The row of the opening event names the class or job whose blocks raise it.
    for (const Dict& row : Catalog::shared().workbookTable) {
        // Compared as numbers, so white space in the table's cell does not hide the row.
        if (std::atoi(row.value("num").c_str()) != std::atoi(event.c_str())) continue;
        for (const char* key : {"class", "work"}) {
            const int id = std::atoi(row.value(key).c_str());
            if (id > 0) return id;
        }
    }
    return 0;
}

// Chooses the category to open and leaves the reason in use_ and preparing_, which courseForUse()
// reads when the course panel appears some steps later. The two calls therefore belong together.
// The result is an index into kCategories in onPlanner().
int Bot::categoryForBlock() {
    // 0 classes, 1 jobs, 2 rest and going out.
    use_ = useForBlock();
    preparing_ = 0;
    // Set by onPlanner() when every course of a panel had been refused. It holds for one block and
    // replaces whatever was just drawn.
    if (restInstead_) {
        restInstead_ = false;
        use_ = Use::Rest;
        return 2;
    }
    if (plan_.prepare && (use_ == Use::Class || use_ == Use::Job)) {
        // The plan's course in turn is locked: the course that opens it instead.
        const std::vector<int>& wanted = use_ == Use::Class ? plan_.classes : plan_.jobs;
        int& next = use_ == Use::Class ? nextClass_ : nextJob_;
        if (!wanted.empty()) {
            const size_t k = static_cast<size_t>(next) % wanted.size();
            const int prep = preparingCourse(wanted[k]);
            const Player& p = *GameManager::shareGameManager()->player;
            // A class she could not pay for waits: work first.
            const bool affordable = !BotPlan::isClass(prep) || p.coins >= 1500 || !plan_.careful;
            // Prepares one level deep: the preparing course must be open itself, or the normal
            // choice below applies. The turn moves past the locked wish, so with two wishes and
            // the first one locked, the next block of this use looks at the second. The category
            // follows the preparing course, which can be a job even when a class was wanted.
            if (prep > 0 && preparingCourse(prep) == 0 && affordable) {
                next = static_cast<int>((k + 1) % wanted.size());
                preparing_ = prep;
                return BotPlan::isClass(prep) ? 0 : 1;
            }
        }
    }
    switch (use_) {
        case Use::Class:
            return 0;
        case Use::Job:
            return 1;
        case Use::Rest:
        case Use::Out:
            return 2;
        case Use::Any:
            break;
    }
    return draw(3);
}

// Picks from `ids`, the courses the open panel offers, and returns -1 when none of them suits. A
// preparing course goes before the plan's own list.
int Bot::courseForUse(Use use, const std::vector<int>& ids) {
    auto open = [&](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    if (preparing_ > 0 && open(preparing_)) return preparing_;
    auto inTurn = [&](const std::vector<int>& wanted, int& next) {
        for (size_t k = 0; k < wanted.size(); ++k) {
            const int id = wanted[(static_cast<size_t>(next) + k) % wanted.size()];
            if (open(id)) {
                // The next search begins after the one taken. With wishes 3, 5, 8, the turn at 1
                // and just 3 open, the loop passes 5 and 8, takes 3 at k = 2 and sets the turn to
                // (1 + 2 + 1) % 3 = 1. An empty list skips the loop, so there is no division by
                // zero.
                next = static_cast<int>((static_cast<size_t>(next) + k + 1) % wanted.size());
                return id;
            }
        }
        return -1;
    };
    switch (use) {
        case Use::Class:
            return inTurn(plan_.classes, nextClass_);
        case Use::Job:
            return inTurn(plan_.jobs, nextJob_);
        case Use::Rest:
            return open(51) ? 51 : -1;
        case Use::Out:
            return open(52) ? 52 : -1;
        case Use::Any:
            break;
    }
    return -1;
}

// Chooses the item to tap, or null when there is nothing left to choose. Courses refused earlier
// are dropped first, then the use drawn for this block decides, then chance.
eng::MenuItem* Bot::pickCourse(const std::vector<eng::MenuItem*>& courses) {
    if (courses.empty()) return nullptr;
    std::vector<std::pair<eng::MenuItem*, int>> entries;
    std::vector<int> ids;
    for (eng::MenuItem* item : courses) {
        const int id =
            openCourseOf(pictureInside(item, [](const std::string& s) { return openCourseOf(s) != 0; }));
        entries.emplace_back(item, id);
        ids.push_back(id);
    }
    // What the planner refused this month is left out while anything else is open.
    std::vector<std::pair<eng::MenuItem*, int>> payable;
    for (const auto& entry : entries)
        if (!refused_.count(entry.second)) payable.push_back(entry);
    if (payable.empty()) return nullptr;  // nothing here she can pay: the caller closes the panel
    if (payable.size() < entries.size()) {
        entries = payable;
        ids.clear();
        for (const auto& entry : entries) ids.push_back(entry.second);
    }
    auto picked = [this](const std::pair<eng::MenuItem*, int>& entry) {
        // Kept because a refusal shows itself later, as a notice, and onPlanner() then needs the
        // id of the course that caused it.
        lastPicked_ = entry.second;
        return entry.first;
    };
    // The use chosen with the category just opened.
    const int wanted = courseForUse(use_, ids);
    // A result of -1 matches no entry here, so the choice falls through to the random one below.
    for (const auto& entry : entries)
        if (entry.second == wanted) return picked(entry);
    // Otherwise any open course, the holiday trip only for plans that take it.
    std::vector<std::pair<eng::MenuItem*, int>> allowed;
    for (const auto& entry : entries)
        if (entry.second != 53 || plan_.holidays) allowed.push_back(entry);
    // If the holiday trip is all that is left, it is taken even by a plan that avoids it, so the
    // panel does not stay open.
    if (allowed.empty()) allowed = entries;
    return picked(allowed[static_cast<size_t>(draw(static_cast<int>(allowed.size())))]);
}

// Returns the index of the answer to give, from 0 to n - 1. Plans without a preference draw
// freely, and so does a case where no playing event or no readable option is found.
int Bot::pickOption(int n) {
    if (plan_.answer == BotPlan::Answer::Any || n <= 1) return draw(n);
    EventLayer* event = nullptr;
    for (EventLayer* e : EventLayer::playing())
        if (!e->isFinished()) event = e;
    if (!event) return draw(n);
    // Score each option by the reward row it names: "reward||text||jump".
    std::vector<int> best;
    int bestScore = 0;
    for (int i = 0; i < n; ++i) {
        // The options stand in the row from cell 4 on, so option 0 is cell 4 and option 2 is cell
        // 6. A shorter row ends the scoring.
        const size_t cell = static_cast<size_t>(4 + i);
        if (cell >= event->currentRow.size()) break;
        const std::string option = event->currentRow[cell];
        const std::string id = option.substr(0, option.find("||"));
        auto value = [&](const char* key) {
            const Dict* row = Catalog::shared().rewardTable.get(std::to_string(std::atoi(id.c_str())));
            if (!row) return 0;
            // A range counts as its middle.
            const std::string text = row->value(key);
            const size_t bar = text.find('|');
            if (bar == std::string::npos) return std::atoi(text.c_str());
            // "10|20" counts as 15 and a plain "5" as 5. A reward row that does not exist counts
            // as 0.
            return (std::atoi(text.c_str()) + std::atoi(text.c_str() + bar + 1)) / 2;
        };
        int score = 0;
        switch (plan_.answer) {
            case BotPlan::Answer::Naughty:
                // The weights let the plan's main trait outweigh the rest: a sin of 3 and a
                // morality of 2 score 3 * 4 - 2 = 10.
                score = value("sin") * 4 - value("morality");
                break;
            case BotPlan::Answer::Kind:
                score = value("morality") + value("thoughtfulness") + value("feel") - 4 * value("sin");
                break;
            case BotPlan::Answer::Person:
                score = value(plan_.person.c_str()) * 10 + value("feel");
                break;
            case BotPlan::Answer::Any:
                break;
        }
        // Testing for an empty list lets the first option in even with a negative score. Options
        // of equal score are collected and one is drawn, so the first is not favoured.
        if (best.empty() || score > bestScore) {
            best = {i};
            bestScore = score;
        } else if (score == bestScore) {
            best.push_back(i);
        }
    }
    if (best.empty()) return draw(n);
    return best[static_cast<size_t>(draw(static_cast<int>(best.size())))];
}

// Takes two steps over two calls: the first opens the talk menu, the next finds the topic and taps
// it. The month is marked with the topic, not with the menu, so that the second call still
// happens. True means that this step of the hub is used up.
bool Bot::talkOnHub() {
    if (plan_.answer == BotPlan::Answer::Any) return false;
    const Player& p = *GameManager::shareGameManager()->player;
    const int monthKey = p.year * 12 + p.month;
    if (talkMonth_ == monthKey) return false;
    // Friends and feelings for a suitor; everyday things and friends by turns for the others.
    const char* topic =
        plan_.answer == BotPlan::Answer::Person || draw(2) ? "button_talk_c1.png" : "button_talk_a1.png";
    if (tapPicture(topic)) {
        talkMonth_ = monthKey;
        driver_.advanceFrames(30);
        return true;
    }
    if (tapPicture("button_main_talk1.png")) {
        driver_.advanceFrames(60);
        return true;
    }
    return false;
}

bool Bot::visitPlanPlace() {
    // Abroad (the port 6, the desert city 17, the capital 18): the abroad screen shows the place.
    if (screenName_ == "OutContry") {
        const int place = abroadPlace_;
        // Cleared before the tap, so a place the abroad screen does not show is given up and not
        // looked for again.
        abroadPlace_ = 0;
        if (place == 0 || !tapPicture("place_" + std::to_string(place) + ".png")) return false;
        driver_.advanceFrames(30);
        return true;
    }
    const Player& p = *GameManager::shareGameManager()->player;
    // One key for each day: 372 is 12 times 31, so year 1, month 2, day 3 gives 372 + 62 + 3 =
    // 437, and no other date shares it. Despite its name, placeMonth_ allows one chosen visit a
    // day, not a month.
    const int key = p.year * 372 + p.month * 31 + p.day;
    if (placeMonth_ == key) return false;
    std::vector<int> places = plan_.places;
    if (!plan_.person.empty()) {
        // The places where the courted person's outing events are.
        for (const auto& row : Catalog::shared().gooutTable) {
            const int bg = std::atoi(row.value("bg").c_str());
            // A place is added once for every matching row, so places with more events of this
            // person are drawn more often.
            if (bg > 0 && std::atoi(row.value(plan_.person).c_str()) > 0) places.push_back(bg);
        }
    }
    // One time in four the plan's places are passed over, and the map is left to the random play
    // in onOther().
    if (places.empty() || draw(4) == 0) return false;
    placeMonth_ = key;
    const int place = places[static_cast<size_t>(draw(static_cast<int>(places.size())))];
    if (place == 6 || place == 17 || place == 18) {
        if (!tapPicture("buttonbg_8.png")) return false;
        // Going abroad takes two screens: this tap opens the second one, and the place waits in
        // abroadPlace_ until this function is called there.
        abroadPlace_ = place;
    } else if (!tapPicture("place_" + std::to_string(place) + ".png")) {
        return false;
    }
    driver_.advanceFrames(30);
    return true;
}

void Bot::countEvent(const std::string& line) {
    // The script that played: a variant counts as itself, not as the event it tells.
    if (line.rfind("EventScript:", 0) != 0) return;
    // The prefix has 12 characters, so "EventScript:305" counts event 305. Text without a number
    // reads as 0 and is not counted.
    const int id = std::atoi(line.c_str() + 12);
    if (id > 0) ++report_.events[id];
}

// Does one thing at a time and looks from the front to the back: a notice, the final question, the
// course panel, the category panel, and last the tiles. The order matters, since what lies behind
// may still be listed while something covers it.
void Bot::onPlanner() {
    if (now() - screenSince_ < 0.5) {
        driver_.advanceFrames(6);
        return;
    }
    // A notice (a locked course, too little money): taken away, and the course it refused is not
    // asked for again this month.
    if (tapPicture("button_gotit.png")) {
        if (lastPicked_ > 0) refused_.insert(lastPicked_);
        driver_.advanceFrames(12);
        return;
    }
    // All three planned: start.
    if (tapPicture("button_yes.png")) {
        // The month's plan is accepted, so next month the refused courses may be asked for again.
        refused_.clear();
        driver_.advanceFrames(30);
        return;
    }
    // The course panel is open: pick a course.
    auto courses = itemsWithPicture([](const std::string& s) { return openCourseOf(s) != 0; });
    if (!courses.empty()) {
        eng::MenuItem* course = pickCourse(courses);
        if (!course) {
            // Every course of the panel was refused: close it and rest this block.
            tapPicture("button_close.png");
            // Makes the next categoryForBlock() choose rest; without it the same category could be
            // opened again with nothing in it to take.
            restInstead_ = true;
            driver_.advanceFrames(30);
            return;
        }
        tapItem(course);
        driver_.advanceFrames(30);
        return;
    }
    // The category panel is open: pick the strategy's category.
    static const char* const kCategories[] = {"button_obj_a1.png", "button_obj_b1.png", "button_obj_c1.png"};
    auto categories = itemsWithPicture([](const std::string& s) { return s.rfind("button_obj_", 0) == 0; });
    if (!categories.empty()) {
        const int wanted = categoryForBlock();
        // If the wanted category is not on offer, the third one is tried, then whatever comes
        // first.
        if (!tapPicture(kCategories[wanted]) && !tapPicture(kCategories[2])) tapItem(categories.front());
        ++plannerBlock_;
        driver_.advanceFrames(48);
        return;
    }
    // Open the next block's tiles.
    static const char* const kTiles[] = {"plan_tile_a1.png", "plan_tile_b1.png", "plan_tile_c1.png"};
    for (int i = 0; i < 3; ++i) {
        // Starts at the block whose turn it is and goes round: from 2 the order is 2, 0, 1.
        // plannerBlock_ may have grown to 3 after the last block, and the remainder brings it back
        // to 0.
        const int block = (plannerBlock_ + i) % 3;
        if (tapPicture(kTiles[block])) {
            plannerBlock_ = block;
            driver_.advanceFrames(30);
            return;
        }
    }
    // Measured from the arrival on this screen, not from the last tap.
    if (now() - screenSince_ > 60) {
        // Nothing the bot knows is offered: try what is there.
        auto any = driver_.menuItemsMatching([](eng::Node*) { return true; });
        if (!any.empty()) tapItem(any[static_cast<size_t>(draw(static_cast<int>(any.size())))]);
    }
    driver_.advanceFrames(6);
}

// The month is left to run by itself; the bot lets frames pass and clears away what covers it,
// first the report, then the change panel, then a notice. When no ExecuteLayer is found, the
// notice and the waiting still work.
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

void Bot::onOther(const std::string& name) {
    if (now() - screenSince_ < 0.5) {
        driver_.advanceFrames(6);
        return;
    }
    // The plan's own place is tried as the first action on a map. If that fails, or once something
    // has been tapped, the map is handled like any other screen.
    if ((name == "MapLayer" || name == "OutContry") && actionsOnScreen_ == 0 && visitPlanPlace()) {
        ++actionsOnScreen_;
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
        // Keys are not counted by tapItem(), so this adds one by hand; otherwise the bot would
        // press back forever.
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
    // Chosen when the touch in the middle was not drawn, and not before 5 virtual seconds on the
    // screen.
    if (!items.empty() && there > 5 && tries % 4 == 3) {
        tapItem(items[static_cast<size_t>(draw(static_cast<int>(items.size())))]);
        driver_.advanceFrames(30);
        return;
    }
    // Reached when this turn's attempt had nothing to act on, such as no closing button at a
    // remainder of 1. It must still count, or the same turn would come up again and again.
    ++actionsOnScreen_;
    driver_.advanceFrames(30);
    (void)name;
}
