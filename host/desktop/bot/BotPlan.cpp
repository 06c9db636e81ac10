/*
 * Turns a strategy name and a seed into a filled plan that tells the bot how to spend a game. The
 * parser resets the plan, derives favourites from the seed, then matches the name against fixed
 * words and prefixes; ids written into a name are split off and checked against the class and job
 * tables before they are used. The name mixed draws another name from a list and runs the parser
 * again on it. No state is kept between calls, so the same name and seed give the same plan.
 */
#include "bot/BotPlan.h"

#include <cstdlib>
#include <sstream>

namespace {

// The seed picks entries of this table and of kJobs by index modulo 8, so both need eight entries,
// and a new order changes the plan that a given seed plays.
const int kClasses[] = {1, 5, 9, 13, 17, 21, 25, 29};
const int kJobs[] = {33, 34, 36, 38, 40, 42, 44, 46};

// The people one may court, with the classes and jobs that meet them and that their endings want.
struct Suitor {
    const char* key;
    std::vector<int> classes, jobs;
};
const Suitor kSuitors[] = {
    {"boy1", {17, 25}, {33}}, {"gril2", {21}, {40}},    {"man3", {1, 5}, {44}},
    {"man4", {1, 17}, {44}},  {"man5", {9}, {42}},      {"man6", {25}, {46}},
    {"man7", {5}, {34, 33}},  {"man8", {17, 21}, {38}}, {"man9", {13, 29}, {46}},
};

// Numbers after a dash: "pair-1-17" gives 1 and 17.
std::vector<int> numbersAfter(const std::string& name, size_t from) {
    // A part that is not wholly a number empties the result, and the callers then refuse the name
    // by its count. The empty part needs its own test: strtol stops at its end and would pass it
    // as 0, as in pair-1--17.
    std::vector<int> out;
    std::istringstream in(name.substr(from));
    std::string part;
    while (std::getline(in, part, '-')) {
        char* end = nullptr;
        const long v = std::strtol(part.c_str(), &end, 10);
        if (part.empty() || *end != '\0') return {};
        out.push_back(static_cast<int>(v));
    }
    return out;
}

// The plans a "mixed" run draws from: every family once, the focuses and pairs a few times over.
const char* const kMixed[] = {
    "focus-1",      "focus-5",      "focus-9",      "focus-13",     "focus-17",     "focus-21",
    "focus-25",     "pair-1-17",    "pair-5-13",    "pair-9-21",    "pair-13-25",   "pair-17-21",
    "pair-1-25",    "pair-9-17",    "pair-5-1",     "pair-21-25",   "pair-9-13",    "jobs",
    "job-34",       "job-38",       "job-40",       "job-36",       "job-44",       "rest",
    "naughty",      "kind",         "balanced",     "social",       "random",       "romance-man3",
    "romance-man5", "romance-man6", "romance-man8", "romance-man9", "romance-man7", "romance-gril2",
    "romance-boy1", "study",        "work",         "pair-13-29",   "train-9-42",   "train-21-33",
    "naughty-1",    "naughty-21",   "father",       "job-33",
};

}  // namespace

bool BotPlan::isClass(int id) {
    for (int c : kClasses)
        if (c == id) return true;
    return false;
}

bool BotPlan::isJob(int id) {
    for (int j : kJobs)
        if (j == id) return true;
    return false;
}

bool BotPlan::known(const std::string& name) {
    // The seed can be fixed at 0 because it changes which plan comes out, not whether the name is
    // accepted; this needs every entry of kMixed to parse.
    BotPlan ignored;
    return parse(name, 0, ignored);
}

std::string BotPlan::names() {
    return "random, study, work, balanced, social, focus-C (a class id), pair-C-D, train-C-J (a class, a "
           "job), "
           "jobs, job-J (a job id), "
           "rest, naughty, naughty-C, kind, father, romance-KEY (boy1, gril2, man3..man9), mixed";
}

bool BotPlan::parse(const std::string& name, unsigned seed, BotPlan& plan) {
    // Clears what an earlier call left, which the recursive call for mixed relies on too. After a
    // false return the plan may be half filled and is not to be played.
    plan = BotPlan();
    plan.name = name;
    // Different divisors let the three choices vary apart from each other: seed 10 gives class 9
    // (index 2), second class 17 (index 4) and job 38 (index 3).
    const int favouriteClass = kClasses[seed % 8];
    const int secondClass = kClasses[(seed / 8 + 3) % 8];
    const int favouriteJob = kJobs[(seed / 3) % 8];
    auto shares = [&](int c, int j, int r, int o, int a) {
        plan.classShare = c;
        plan.jobShare = j;
        plan.restShare = r;
        plan.outShare = o;
        plan.anyShare = a;
    };
    if (name == "random") {
        shares(0, 0, 0, 0, 1);
        plan.hubTrips = 3;
        plan.holidays = true;
        plan.careful = false;
    } else if (name == "study") {
        plan.classes = {favouriteClass};
        plan.jobs = {favouriteJob};
        shares(8, 1, 2, 0, 1);
    } else if (name == "work") {
        plan.jobs = {favouriteJob};
        shares(0, 8, 3, 0, 1);
    } else if (name == "balanced") {
        plan.classes = {favouriteClass, secondClass};
        plan.jobs = {favouriteJob};
        shares(4, 3, 2, 1, 2);
    } else if (name == "social") {
        plan.classes = {secondClass};
        shares(2, 2, 2, 5, 1);
        plan.hubTrips = 4;
        plan.holidays = true;
    } else if (name.rfind("focus-", 0) == 0 || name.rfind("pair-", 0) == 0) {
        plan.classes = numbersAfter(name, name.find('-') + 1);
        const size_t want = name[0] == 'f' ? 1 : 2;
        if (plan.classes.size() != want) return false;
        for (int c : plan.classes)
            if (!isClass(c)) return false;
        shares(9, 1, 2, 0, 0);
        plan.hubTrips = 1;
        plan.prepare = true;
    } else if (name.rfind("train-", 0) == 0) {
        // A class and a job in turn (the martial hall and the guards' training, say).
        const std::vector<int> ids = numbersAfter(name, 6);
        if (ids.size() != 2 || !isClass(ids[0]) || !isJob(ids[1])) return false;
        plan.classes = {ids[0]};
        plan.jobs = {ids[1]};
        shares(5, 5, 2, 0, 0);
        plan.hubTrips = 1;
        plan.prepare = true;
    } else if (name == "jobs") {
        // Steps of 3 through eight entries meet each job once, as 3 and 8 share no factor: seed 0
        // gives 33, 38, 44, 34, 40, 46, 36, 42.
        for (int k = 0; k < 8; ++k) plan.jobs.push_back(kJobs[(seed + static_cast<unsigned>(k) * 3) % 8]);
        shares(0, 9, 3, 0, 0);
        plan.hubTrips = 1;
    } else if (name.rfind("job-", 0) == 0) {
        plan.jobs = numbersAfter(name, 4);
        if (plan.jobs.size() != 1 || !isJob(plan.jobs[0])) return false;
        // Until the job opens, the course that opens it.
        shares(0, 9, 3, 0, 0);
        plan.hubTrips = 1;
        plan.prepare = true;
    } else if (name == "rest") {
        shares(1, 1, 8, 1, 1);
        plan.hubTrips = 1;
    } else if (name == "naughty" || name.rfind("naughty-", 0) == 0) {
        // naughty-C: a naughty child who still attends class C.
        plan.classes = {9};
        if (name != "naughty") {
            plan.classes = numbersAfter(name, 8);
            if (plan.classes.size() != 1 || !isClass(plan.classes[0])) return false;
            plan.prepare = true;
        }
        plan.jobs = {42, 36};
        shares(1, 3, 1, 6, 1);
        // Replaces the shares set just above: a named class raises the class weight from 1 to 3,
        // at the cost of jobs and outings.
        if (name != "naughty") shares(3, 2, 1, 5, 1);
        plan.answer = Answer::Naughty;
        plan.hubTrips = 4;
        plan.places = {4, 7, 8};
    } else if (name == "kind") {
        plan.classes = {17, 25, 1};
        plan.jobs = {33};
        shares(5, 3, 3, 1, 0);
        plan.answer = Answer::Kind;
        plan.hubTrips = 3;
    } else if (name.rfind("romance-", 0) == 0) {
        const std::string key = name.substr(8);
        const Suitor* suitor = nullptr;
        for (const Suitor& s : kSuitors)
            if (key == s.key) suitor = &s;
        if (!suitor) return false;
        plan.classes = suitor->classes;
        plan.jobs = suitor->jobs;
        plan.person = key;
        plan.answer = Answer::Person;
        shares(5, 3, 2, 3, 0);
        plan.hubTrips = 4;
        plan.prepare = true;
    } else if (name == "father") {
        // Her father's daughter: the martial hall and the neighbours' chores.
        plan.classes = {9};
        plan.jobs = {33};
        plan.parent = 1;
        shares(4, 5, 3, 0, 0);
        plan.hubTrips = 1;
    } else if (name == "mixed") {
        const size_t n = sizeof kMixed / sizeof kMixed[0];
        // The product wraps at 32 bits and spreads neighbouring seeds over the list: with 46
        // entries, seed 0 gives focus-1 and seed 1 gives index 13, pair-9-17.
        const std::string drawn = kMixed[(seed * 2654435761u >> 7) % n];
        if (!parse(drawn, seed, plan)) return false;
        // Set after the inner parse, which overwrites the name. The result is a label for the
        // report, not a name that parse accepts.
        plan.name = "mixed:" + drawn;
    } else {
        return false;
    }
    return true;
}
