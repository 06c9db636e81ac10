/*
 * Sorts log lines by their prefix into running counters, which the report methods then read
 * without changing them. Lines must come in log order, because a script line is credited to the
 * event of the latest EventID line.
 */
#include "bot/BotTally.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

BotTally::BotTally(std::set<int> conditional, std::set<int> yearly)
    : conditional_(std::move(conditional)), yearly_(std::move(yearly)) {}

void BotTally::observe(const std::string& line, int monthKey) {
    // A key of 0 or less marks no month, though the line is still tallied.
    if (monthKey > 0) months_.insert(monthKey);
    if (line.rfind("EventID:", 0) == 0) {
        lastEvent_ = std::atoi(line.c_str() + 8);
        if (conditional_.count(lastEvent_) && monthKey > 0) monthsWithScene_.insert(monthKey);
    } else if (line.rfind("EventScript:", 0) == 0) {
        if (yearly_.count(lastEvent_)) ++yearlyScripts_[std::atoi(line.c_str() + 12)];
    } else if (line.rfind("EventLine:", 0) == 0) {
        // "EventLine:SCRIPT TEXT"
        const size_t space = line.find(' ', 10);
        if (space == std::string::npos) return;
        const std::string text = line.substr(space + 1);
        if (text.empty()) return;
        ++linesShown_;
        // A text shown three times adds 3 to linesShown_ and 2 to linesRepeated_. Its first
        // showing fills lineScript_, so the at() in mostRepeated finds every counted text.
        if (++lineTimes_[text] > 1)
            ++linesRepeated_;
        else
            lineScript_[text] = std::atoi(line.c_str() + 10);
    }
}

int BotTally::monthsWithoutScene() const {
    int empty = 0;
    for (int m : months_) empty += monthsWithScene_.count(m) == 0;
    return empty;
}

std::vector<std::pair<int, std::string>> BotTally::mostRepeated(size_t limit) const {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& [text, times] : lineTimes_)
        if (times > 1) out.emplace_back(times, std::to_string(lineScript_.at(text)) + " " + text);
    // Equal counts stay in the map's order, by text, so the cut at the limit is repeatable.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (out.size() > limit) out.resize(limit);
    return out;
}

std::map<int, int> BotTally::yearlyRepeats() const {
    std::map<int, int> out;
    for (const auto& [script, times] : yearlyScripts_)
        if (times > 1) out[script] = times;
    return out;
}
