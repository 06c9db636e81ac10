/*
 * Puts the game into a chosen state and checks it, by command instead of by play. Keys of the
 * player record are resolved by a set of lookups that return pointers into the record, and reading
 * and writing share them, so a key means the same member to both. The setters change the record in
 * memory and the command handlers then save it. Screens come from a table of named factories, with
 * the game's router as the fallback. The commands that change month or screen run one frame before
 * they answer.
 */
#include "driver/SetupCommands.h"

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/GameManager.h"
#include "base/Log.h"
#include "driver/Driver.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/story/EventLayer.h"
#include "state/GameState.h"
#include "state/MonthEnd.h"
#include "state/MonthOpening.h"
#include "state/Player.h"

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

// The map is built on first use, so static initialisers in other source files can add targets
// whatever order the files are initialised in.
std::map<std::string, SetupCommands::GotoTarget>& targets() {
    static std::map<std::string, SetupCommands::GotoTarget> all;
    return all;
}

// Pairs each key with a pointer to member, so one table serves both reading and writing. The
// result points into p and lives as long as p does; null means the key is no whole-number member,
// and the caller goes on to the next kind. A new int member has to be listed here before the
// commands can reach it.
int* intMember(Player& p, const std::string& key) {
    const std::pair<const char*, int Player::*> members[] = {
        {"startFlag", &Player::startFlag},
        {"year", &Player::year},
        {"month", &Player::month},
        {"day", &Player::day},
        {"age", &Player::age},
        {"birthMonth", &Player::birthMonth},
        {"birthDay", &Player::birthDay},
        {"parentSex", &Player::parentSex},
        {"kidSex", &Player::kidSex},
        {"endingSeen", &Player::endingSeen},
        {"slotIndex", &Player::slotIndex},
        {"coins", &Player::coins},
        {"worldSpare1", &Player::worldSpare1},
        {"coinRate", &Player::coinRate},
        {"noAds", &Player::noAds},
        {"commented", &Player::commented},
        {"shareCount", &Player::shareCount},
        {"followFlag", &Player::followFlag},
        {"attendShared", &Player::attendShared},
        {"lastEnding", &Player::lastEnding},
    };
    for (const auto& [name, member] : members)
        if (key == name) return &(p.*member);
    return nullptr;
}

// Text members are kept apart from the other kinds because assigning to a SaveText may alter the
// text.
SaveText* textMember(Player& p, const std::string& key) {
    if (key == "callName") return &p.callName;
    if (key == "kidName") return &p.kidName;
    if (key == "starSign") return &p.starSign;
    return nullptr;
}

// Takes the part of the key before the dot; the entry within the dictionary is left to dictEntry.
Dict* dictMember(Player& p, const std::string& key) {
    const std::pair<const char*, Dict Player::*> members[] = {
        {"attributes", &Player::attributes},
        {"favour", &Player::favour},
        {"classLevels", &Player::classLevels},
        {"classDays", &Player::classDays},
        {"dress", &Player::dress},
        {"talkDates", &Player::talkDates},
        {"buyFlags", &Player::buyFlags},
        {"seenLines", &Player::seenLines},
    };
    for (const auto& [name, member] : members)
        if (key == name) return &(p.*member);
    return nullptr;
}

// Besides serving reads and writes, a non-null result tells expect-player that a leading + or - is
// a membership test.
StringArray* listMember(Player& p, const std::string& key) {
    const std::pair<const char*, StringArray Player::*> members[] = {
        {"seenEvents", &Player::seenEvents},
        {"monthFlags", &Player::monthFlags},
        {"shopAccessories", &Player::shopAccessories},
        {"spareList", &Player::spareList},
        {"shopClothes", &Player::shopClothes},
        {"shopHair", &Player::shopHair},
        {"ownedItems", &Player::ownedItems},
        {"albumEndings", &Player::albumEndings},
        {"albumCg1", &Player::albumCg1},
        {"albumCg2", &Player::albumCg2},
        {"missionsOnce", &Player::missionsOnce},
        {"missionsDone", &Player::missionsDone},
        {"worldFlags", &Player::worldFlags},
        {"sharedPhotos", &Player::sharedPhotos},
    };
    for (const auto& [name, member] : members)
        if (key == name) return &(p.*member);
    return nullptr;
}

bool contains(const StringArray& list, const std::string& item) {
    for (const std::string& s : list)
        if (s == item) return true;
    return false;
}

// "dict.key", or an attribute or person key alone: the dictionary and the entry's key.
Dict* dictEntry(Player& p, const std::string& key, std::string& entry) {
    // Splits at the first dot, so "dress.a.b" asks for entry "a.b" of dress. "attributes." has no
    // entry name and yields null. A key without a dot is looked up among the attribute keys before
    // the favour keys, so a name in both would mean the attribute.
    size_t dot = key.find('.');
    if (dot != std::string::npos) {
        entry = key.substr(dot + 1);
        return entry.empty() ? nullptr : dictMember(p, key.substr(0, dot));
    }
    entry = key;
    if (contains(Player::attributeKeys(), key)) return &p.attributes;
    if (contains(Player::favourKeys(), key)) return &p.favour;
    return nullptr;
}

// Accepts a decimal number that fills the whole text and fits an int. On failure `value` is left
// untouched, which writeValue relies on when it passes a member of the record directly.
bool parseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

// Fractions and exponents such as "1.5" or "1e3" pass. The isfinite test turns away "inf" and
// "nan", which strtod reads without complaint, and also "1e999", which overflows to infinity.
bool isNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(v);
}

// Characters that would shift the items of the saved strings.
bool breaksSave(const std::string& text, bool inDict) {
    // A slash is refused just for dictionaries, so "a/b" can be a list item but neither a key nor
    // a value there. Empty text is refused in both.
    return text.empty() || text.find_first_of(inDict ? ",/>" : ",>") != std::string::npos;
}

// The inverse of splitList for a list with items; an empty list gives an empty string.
std::string joinedList(const StringArray& list) {
    std::string s;
    for (size_t i = 0; i < list.size(); ++i) s += (i ? "," : "") + list[i];
    return s;
}

StringArray splitList(const std::string& text) {
    StringArray out;
    size_t start = 0;
    // The <= lets a trailing comma produce a last empty item: "a," gives "a" and then, with start
    // equal to the size 2, "". Stopping at < would lose it, and writeValue could not reject the
    // text.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// Lists the names in the map's sorted order, for the goto messages.
std::string targetNames() {
    std::string names;
    for (const auto& [name, target] : targets()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// The newest unfinished event on one of the trees on stage.
EventLayer* eventOnStage(const Driver& driver) {
    // Walks the playing events from the back and skips those that are finished, not running or
    // hidden. The root test then leaves out events attached to a tree the driver does not count as
    // on stage.
    const auto roots = driver.stageRoots();
    const auto& playing = EventLayer::playing();
    for (auto it = playing.rbegin(); it != playing.rend(); ++it) {
        EventLayer* event = *it;
        if (event->isFinished() || !event->isRunning() || !event->isVisibleOnStage()) continue;
        for (eng::Node* root : roots)
            if (event->root() == root) return event;
    }
    return nullptr;
}

}  // namespace

// Adding a name again replaces its earlier entry. The constant result lets a call initialise a
// static bool, which is how other files register at start-up.
bool SetupCommands::addGotoTarget(const std::string& name, const std::string& help, SceneFactory make) {
    targets()[name] = GotoTarget{help, std::move(make)};
    return true;
}

const std::map<std::string, SetupCommands::GotoTarget>& SetupCommands::gotoTargets() {
    return targets();
}

// The router is asked when the factory is called, not here, so this can run during static
// initialisation. The name is captured by copy because the argument may be gone by then.
SetupCommands::SceneFactory SetupCommands::routed(const std::string& name) {
    return [name] { return ScreenRouter::instance().scene(name); };
}

// Tries whole numbers, texts, lists and dictionaries in that order, the same as writeValue.
// Nothing is changed through the pointers despite the cast. An unknown key leaves `value` as it
// was.
bool SetupCommands::readValue(const Player& constPlayer, const std::string& key, std::string& value) {
    Player& p = const_cast<Player&>(constPlayer);  // the lookups are shared with writeValue
    if (int* i = intMember(p, key)) {
        value = std::to_string(*i);
        return true;
    }
    if (SaveText* t = textMember(p, key)) {
        value = t->str();
        return true;
    }
    if (StringArray* list = listMember(p, key)) {
        value = joinedList(*list);
        return true;
    }
    std::string entry;
    if (Dict* dict = dictEntry(p, key, entry)) {
        value = dict->value(entry);
        return true;
    }
    return false;
}

// Each refusal happens before the member is touched, so after false the record is unchanged and
// `error` says why. Saving is left to the caller.
bool SetupCommands::writeValue(Player& p, const std::string& key, const std::string& value,
                               std::string& error) {
    if (int* i = intMember(p, key)) {
        if (!parseInt(value, *i)) {
            error = key + " wants a whole number, got \"" + value + "\"";
            return false;
        }
        return true;
    }
    if (SaveText* t = textMember(p, key)) {
        *t = value;  // cleaned of the characters the save cannot hold
        return true;
    }
    if (StringArray* list = listMember(p, key)) {
        if (value.empty()) {
            list->clear();
            return true;
        }
        // A leading sign selects a single-item edit, so a replacement list can't begin with an
        // item that starts with + or -. The item may hold no comma: "+a,b" is refused, not added
        // as two.
        if (value[0] == '+' || value[0] == '-') {
            const std::string item = value.substr(1);
            if (breaksSave(item, false)) {
                error = key + ": \"" + item + "\" cannot be stored in a list";
                return false;
            }
            if (value[0] == '+') {
                if (!contains(*list, item)) list->push_back(item);
            } else {
                // Removes each copy of the item, and does nothing when it is absent. erase
                // invalidates the iterator, so the loop continues from the one it returns.
                for (auto it = list->begin(); it != list->end();) it = *it == item ? list->erase(it) : it + 1;
            }
            return true;
        }
        // The new list is built and checked aside, so "a,,b" is refused with the old list still
        // whole.
        StringArray items = splitList(value);
        for (const std::string& item : items)
            if (breaksSave(item, false)) {
                error = key + ": \"" + value + "\" has an empty item or one the save cannot hold";
                return false;
            }
        *list = items;
        return true;
    }
    std::string entry;
    if (Dict* dict = dictEntry(p, key, entry)) {
        // The dictionary's address decides the rule. Attributes and favour take numbers, so
        // "attributes.tired" accepts "30" and refuses "abc"; the other dictionaries take any text
        // that is not empty and has no separator in it.
        const bool numeric = dict == &p.attributes || dict == &p.favour;
        if (numeric ? !isNumber(value) : breaksSave(value, true)) {
            error = key + (numeric ? " wants a number" : " cannot hold") + ", got \"" + value + "\"";
            return false;
        }
        // The entry name comes from the command and is written to the save beside its value, so it
        // must be free of separators too: "dress.a/b" is refused.
        if (breaksSave(entry, true)) {
            error = "\"" + entry + "\" cannot be a key of a saved dictionary";
            return false;
        }
        dict->set(entry, value);
        return true;
    }
    error = "unknown player key " + key;
    return false;
}

// Resets the playthrough and the world before the save, so the stored profile is the fresh one.
// The month opening, hub and plan states live outside the player record and are cleared
// separately; otherwise values from an earlier game in the same process would carry over.
CommandResult newGameCommand(Driver&, const Args& args) {
    if (!args.empty()) return R::error("usage: new-game");
    GameManager* gm = GameManager::shareGameManager();
    Player& p = *gm->player;
    p.slotIndex = 0;
    p.newGameFile();
    p.newWorld();
    p.saveProfile();
    MonthOpening::clear();
    GameState::hub().fadeToMain = 0;
    GameState::hub().wardrobeReturn = 0;
    GameState::plan().monthChanges.clear();
    GameState::plan().schedule.clear();
    return R::ok("ok new-game");
}

// Saves after a successful write and not after a refused one. The answer reads the value back,
// because the stored text can differ from the argument: a text member may be cleaned, and "+ID"
// yields the whole list.
CommandResult setPlayerCommand(Driver&, const Args& args) {
    if (args.size() != 2) return R::error("usage: set-player KEY VALUE");
    Player& p = *GameManager::shareGameManager()->player;
    std::string error;
    if (!SetupCommands::writeValue(p, args[0], args[1], error)) return R::error("set-player: " + error);
    p.saveProfile();
    std::string now;
    SetupCommands::readValue(p, args[0], now);
    return R::ok("ok set-player " + args[0] + "=" + now);
}

// An unknown key is an error in the script, while a value that differs is a failed expectation.
// Apart from the signed list forms the comparison is on exact text, so "05" does not equal a
// stored 5.
CommandResult expectPlayerCommand(Driver&, const Args& args) {
    if (args.size() != 2) return R::error("usage: expect-player KEY VALUE");
    Player& p = *GameManager::shareGameManager()->player;
    std::string now;
    if (!SetupCommands::readValue(p, args[0], now))
        return R::error("expect-player: unknown player key " + args[0]);
    const std::string& want = args[1];
    bool holds = now == want;
    // The sign has this meaning for lists alone; for a number, "-5" is compared as it stands.
    if (StringArray* list = listMember(p, args[0]);
        list && !want.empty() && (want[0] == '+' || want[0] == '-')) {
        // "+A|B": one of them is in the list; "-A|B": none is.
        bool any = false;
        size_t start = 1;
        while (start <= want.size()) {
            size_t bar = want.find('|', start);
            if (bar == std::string::npos) bar = want.size();
            any = any || contains(*list, want.substr(start, bar - start));
            start = bar + 1;
        }
        // With a list of 12 and 30, "+30|44" finds 30, so any is true and the check holds;
        // "-30|44" finds it too and fails.
        holds = any == (want[0] == '+');
    }
    if (!holds) return R::failed("expect-player " + args[0] + " " + want + ": it is \"" + now + "\"");
    return R::ok("ok expect-player " + args[0] + "=" + now);
}

CommandResult expectEventCommand(Driver& driver, const Args& args) {
    // ID, or several joined by "|" (any of them: the variants of a course list), or none.
    std::vector<std::string> ids;
    // Each piece between bars must be a number, so "12|" and "12|none" are usage errors. Going
    // through int and back drops leading zeros: "007" becomes "7" and can equal the text of the
    // playing event's id.
    if (args.size() == 1 && args[0] != "none") {
        size_t start = 0;
        while (start <= args[0].size()) {
            size_t bar = args[0].find('|', start);
            if (bar == std::string::npos) bar = args[0].size();
            int id = 0;
            if (!parseInt(args[0].substr(start, bar - start), id))
                return R::error("usage: expect-event ID[|ID...]|none");
            ids.push_back(std::to_string(id));
            start = bar + 1;
        }
    }
    // Catches a missing or surplus argument, for which the parsing above was skipped.
    if (args.size() != 1 || (args[0] != "none" && ids.empty()))
        return R::error("usage: expect-event ID[|ID...]|none");
    EventLayer* event = eventOnStage(driver);
    const std::string shown = event ? std::to_string(event->eventId) : "none";
    // "none" holds when eventOnStage found nothing, so an event that is finished or hidden does
    // not break it.
    const bool holds =
        args[0] == "none" ? shown == "none" : std::find(ids.begin(), ids.end(), shown) != ids.end();
    if (!holds) return R::failed("expect-event " + args[0] + ": playing is " + shown);
    return R::ok("ok expect-event " + shown);
}

// Asks about the stage as it is now; no frame is advanced first.
CommandResult expectNoPictureCommand(Driver& driver, const Args& args) {
    if (args.size() != 1) return R::error("usage: expect-no-picture NAME");
    if (driver.pictureShown(args[0])) return R::failed("expect-no-picture " + args[0] + ": it is shown");
    return R::ok("ok expect-no-picture " + args[0]);
}

CommandResult nextMonthCommand(Driver& driver, const Args& args) {
    if (!args.empty()) return R::error("usage: next-month");
    // The year and month in the answer are read after the move and the frame, so they show the
    // month the game has arrived in.
    MonthEnd::moveToNextMonth();
    driver.advanceFrames(1);
    const Player& p = *GameManager::shareGameManager()->player;
    return R::ok("ok next-month year " + std::to_string(p.year) + " month " + std::to_string(p.month));
}

CommandResult gotoCommand(Driver& driver, const Args& args) {
    eng::Scene* scene = nullptr;
    if (args.size() != 1) return R::error("usage: goto SCREEN (" + targetNames() + ")");
    // The table is searched before the router, so an added target takes precedence over a router
    // screen of the same name.
    auto found = targets().find(args[0]);
    if (found == targets().end()) {
        // Any screen the game's router knows by name.
        if (!ScreenRouter::instance().show(args[0]))
            return R::error("goto: no screen " + args[0] + " (" + targetNames() + ", or a screen's name)");
        driver.advanceFrames(1);
        return R::ok("ok goto " + args[0]);
    }
    scene = found->second.make();
    // A factory may return null; stopping here keeps the running scene in place and never hands
    // the director a null one.
    if (!scene) return R::failed("goto " + args[0] + ": the screen could not be built");
    eng::Director::instance().replaceScene(scene);
    driver.advanceFrames(1);
    return R::ok("ok goto " + args[0]);
}

namespace {

// Runs once during static initialisation. Only names and handlers are stored at this point; no
// screen is built and no player record is read until a command is carried out.
const bool registered = [] {
    SetupCommands::addGotoTarget("title", "the title screen", SetupCommands::routed(screen::kTitle));
    SetupCommands::addGotoTarget("hub", "the main hub", SetupCommands::routed(screen::kHub));
    SetupCommands::addGotoTarget("status", "the status card", SetupCommands::routed(screen::kStatus));
    DriverCommands::add("new-game", "", "start a fresh playthrough and world (as a first new game) and save",
                        &newGameCommand);
    DriverCommands::add(
        "set-player", "KEY VALUE",
        "set a value of the player record and save: a member (year, age, coins,\n"
        "                           kidName...), DICT.KEY (attributes.tired, favour.man5, "
        "classLevels.29,\n"
        "                           talkDates.talkMonth...; an attribute or person key alone "
        "works too) or a\n"
        "                           list (seenEvents, monthFlags...: a,b,c | +ID | -ID | \"\")",
        &setPlayerCommand);
    DriverCommands::add("expect-player", "KEY VALUE",
                        "fail unless the player record holds VALUE under KEY (lists: a,b,c | +ID | -ID;\n"
                        "                           +A|B: one of them is in the list, -A|B: none is)",
                        &expectPlayerCommand);
    DriverCommands::add(
        "expect-event", "ID|none",
        "fail unless story event ID is playing on stage (A|B: one of them; none: no event is\n"
        "                           playing)",
        &expectEventCommand);
    DriverCommands::add("expect-no-picture", "NAME", "fail when a visible node shows picture NAME",
                        &expectNoPictureCommand);
    DriverCommands::add("next-month", "",
                        "close the month as the month report does (moveToNextMonth: save, then the hub or\n"
                        "                           the endings), then one frame",
                        &nextMonthCommand);
    DriverCommands::add("goto", "SCREEN",
                        "replace the running scene with a screen (hub, title, status, a target a screen\n"
                        "                           adds, or a screen by the name the game's router knows: "
                        "town-map...), then\n"
                        "                           one frame",
                        &gotoCommand);
    return true;
}();

}  // namespace
