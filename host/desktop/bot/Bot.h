#pragma once
// The playthrough bot (sprout --headless --bot): plays whole games through the game's own buttons as a
// player would and reports, per playthrough, the strategy, the ending, the money and the attributes at
// the end, and the problems met: a crash, a hang (no progress for 600 virtual seconds), a script error,
// a missing picture or file, damaged data (a log line that says a table, plist, picture or save was not
// read whole), an attribute outside 0..999, a save that does not load back.
// Each playthrough runs in a process of its own, one after the other on the same data directory, so
// that a crash is reported instead of ending the run and the world carries over as it does for a player.
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Random.h"
#include "bot/BotPlan.h"
#include "bot/BotTally.h"

struct HostOptions;
class Driver;
class Player;

namespace eng {
class Node;
class MenuItem;
}  // namespace eng

struct PlaythroughReport {
    std::string strategy;
    unsigned seed = 0;
    int ending = 0;  // the ending reached, 0 when none was
    int coins = 0;
    int months = 0;      // months played
    double seconds = 0;  // virtual seconds
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::pair<std::string, std::string>> favours;
    std::map<int, int> events;                                // script id to the times it played
    std::map<int, int> courses;                               // course id to the blocks attended
    std::vector<std::pair<std::string, std::string>> places;  // outing place to its visits
    int parentSex = 0;
    std::vector<int> confessions;       // events seen that are gated on her favourite person ("lovetop")
    std::set<std::string> confessedTo;  // the people of those events (the lovetop cells, "man8")
    std::vector<std::string> problems;
    std::vector<std::string> gaps;  // missing pictures and files the content pack lists as still to come
    // Pictures decoded over the game: decodes, different pictures among them, pixel bytes of all decodes.
    uint64_t decodes = 0, decodedPictures = 0, decodedBytes = 0;
    // What she read (BotTally): spoken lines shown and repeated, months without a conditional scene,
    // the lines shown most often and the yearly scripts played more than once.
    int linesShown = 0, linesRepeated = 0;
    int monthsTallied = 0, monthsWithoutScene = 0;
    std::vector<std::pair<int, std::string>> repeatedLines;  // times, "script text"
    std::map<int, int> yearlyRepeats;                        // script id to times played

    // One record of text lines, as a playthrough's process hands it to the bot's report.
    std::string serialize() const;
    static bool parse(const std::string& text, PlaythroughReport& report);
    // The report's paragraph of this playthrough.
    std::string describe(int number) const;
};

class Bot {
  public:
    static constexpr double kHangSeconds = 600;

    Bot(Driver& driver, const BotPlan& plan, unsigned seed);

    // Plays from the current screen (a started game) until an ending was shown and the title is back,
    // or a problem stops the playthrough, or `limitSeconds` of virtual time pass.
    PlaythroughReport play(double limitSeconds);
    // Receives record lines as they happen (problems, months), so that a crash loses none of them.
    // Names (regular expressions) of pictures and files known to be missing from the content pack.
    void setKnownGaps(std::vector<std::regex> gaps) { knownGaps_ = std::move(gaps); }
    // The names a list of gaps gives: every word ending in .png, .jpg, .plist, .csv or .mp3, where
    // "<id>" (any word in angle brackets) stands for a number.
    static std::vector<std::regex> gapPatterns(const std::string& text);
    void setLiveOutput(std::function<void(const std::string&)> live) { live_ = std::move(live); }
    // Log lines of the game's start-up (the tables are read before the bot watches), judged as the rest.
    void addStartupLog(const std::vector<std::string>& lines) {
        pendingLog_.insert(pendingLog_.end(), lines.begin(), lines.end());
    }

    // Problems of the saved record: the slot and world strings in the preference store must load
    // into a fresh record that saves them back unchanged. Empty when sound.
    // Read from the disk, not from memory.
    static std::string checkSavedRecord();
    // The save flag and the two strings as the disk holds them; false when the store cannot be read.
    static bool readSavedRecord(bool& saved, std::string& slot, std::string& world);
    // A saved playthrough that has not reached its ending (a game to continue).
    static bool savedGameUnfinished();
    // True for a log line that reports damaged data (a table, plist, picture or save not read whole).
    static bool reportsDamagedData(const std::string& line);
    // Attributes of `player` outside 0..999 (or not numbers), one text each.
    static std::vector<std::string> attributesOutOfRange(const Player& player);

  private:
    enum class Screen { None, Logo, Title, Opening, Naming, CallName, Hub, Planner, Month, Endings, Other };
    Screen currentScreen(std::string& name) const;
    bool answerEvent();
    void step();
    void onTitle();
    void onHub();
    void onPlanner();
    void onMonth();
    void onOther(const std::string& name);
    // The course (a menu item of the planner's open course panel) the strategy picks, or nullptr.
    eng::MenuItem* pickCourse(const std::vector<eng::MenuItem*>& courses);
    int categoryForBlock();
    // The class or job whose blocks open `course` while it is still locked, else 0.
    int preparingCourse(int course) const;
    // What the plan does with a block: a class, a job, rest at home, going out or anything open.
    enum class Use { Class, Job, Rest, Out, Any };
    Use useForBlock();
    // The course among `ids` (open courses of the panel) for `use`, or -1 for any.
    int courseForUse(Use use, const std::vector<int>& ids);
    // The option (0..n-1) the plan picks in the question of the event on stage.
    int pickOption(int n);
    // The talk of the month, for plans that court or misbehave: true when it tapped.
    bool talkOnHub();
    // On the town map: the plan's places first. True when it tapped one.
    bool visitPlanPlace();
    void countEvent(const std::string& logLine);

    bool tapPicture(const std::string& name);
    void tapItem(eng::MenuItem* item);
    std::vector<eng::MenuItem*> itemsWithPicture(const std::function<bool(const std::string&)>& match) const;
    void problem(const std::string& text);
    std::string buttonsOnStage() const;
    void observe();
    double now() const;
    int draw(int n);  // 0..n-1

    Driver& driver_;
    BotPlan plan_;
    eng::Random rng_;
    PlaythroughReport report_;
    std::set<std::string> problemsSeen_;
    std::set<std::string> gapsSeen_;
    bool stopped_ = false;
    bool endingShown_ = false;
    bool done_ = false;
    // Progress: the calendar, the events seen, the ending.
    std::string progressKey_;
    double progressAt_ = 0;
    int lastMonthKey_ = -1;
    // The screen being played and how long the bot has been on it.
    std::string screenName_;
    double screenSince_ = 0;
    int actionsOnScreen_ = 0;
    // Taps on the hub since its plan button last showed (a pop-up or the talk menu over it).
    int hubTapsCovered_ = 0;
    int exploreBudget_ = 0;
    int hubTrips_ = 0;  // side trips from the hub this month
    int hubTripMonth_ = -1;
    bool quitToTitle_ = false;
    bool resume_ = false;      // a saved game to continue from the title
    bool reachedHub_ = false;  // left the hub for the title; continue there
    int plannerBlock_ = 0;
    Use use_ = Use::Any;  // what the block being planned is for
    int nextClass_ = 0, nextJob_ = 0;
    int preparing_ = 0;   // the course planned to open a locked one, 0 when none
    int lastPicked_ = 0;  // the course last tapped in the planner
    std::set<int> refused_;
    bool restInstead_ = false;  // the last panel had nothing she could pay  // courses the planner refused
                                // this month (too little money)
    int talkMonth_ = -1;
    int placeMonth_ = -1;
    int abroadPlace_ = 0;  // the place abroad the plan set out for from the town map
    std::vector<std::string> pendingLog_;
    BotTally tally_;
    std::function<void(const std::string&)> live_;
    std::vector<std::regex> knownGaps_;
};

// sprout --headless --bot: runs the options' playthroughs and writes the report; the exit status is 0
// when every playthrough reached an ending without a problem.
int runBot(const HostOptions& options);
