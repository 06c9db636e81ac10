#pragma once
// What a player reads in a playthrough, tallied from the game's log: the spoken lines shown (and how
// many of them repeat a line shown before), the months that held no conditional scene (an event of
// the workbook, outing or celebration table: nothing but block scenes, festivals and talks), and the
// yearly scenes whose script played more than once.
#include <map>
#include <set>
#include <string>
#include <vector>

class BotTally {
  public:
    // The event ids that count as conditional scenes, and those that are yearly (told anew each year).
    BotTally(std::set<int> conditional, std::set<int> yearly);
    // Reads one log line of the game, the month (year × 12 + month) being played when it came.
    void observe(const std::string& logLine, int monthKey);

    int linesShown() const { return linesShown_; }
    int linesRepeated() const { return linesRepeated_; }
    int monthsPlayed() const { return static_cast<int>(months_.size()); }
    int monthsWithoutScene() const;
    // The lines shown more than once, most shown first: (times, "script text"), at most `limit`.
    std::vector<std::pair<int, std::string>> mostRepeated(size_t limit) const;
    // The yearly scripts that played more than once: script id to times.
    std::map<int, int> yearlyRepeats() const;

  private:
    std::set<int> conditional_, yearly_;
    int lastEvent_ = 0;
    int linesShown_ = 0, linesRepeated_ = 0;
    std::map<std::string, int> lineTimes_;    // line text to times shown
    std::map<std::string, int> lineScript_;   // line text to the script that showed it first
    std::set<int> months_, monthsWithScene_;  // month keys
    std::map<int, int> yearlyScripts_;        // script of a yearly event to times played
};
