#pragma once
// A bot strategy: what the bot trains, how it spends the three blocks of a month, how it answers the
// story's questions and whom it courts. Named on the command line (--strategy NAME); each family of
// endings has a plan that aims at it.
#include <string>
#include <vector>

struct BotPlan {
    enum class Answer { Any, Naughty, Kind, Person };

    std::string name;
    std::vector<int> classes;  // classes trained in turn; empty: any open class
    std::vector<int> jobs;     // jobs worked in turn; empty: any open job
    // Weights of a block's use: a class, a job, rest at home, going out, anything open.
    int classShare = 0, jobShare = 0, restShare = 0, outShare = 0, anyShare = 0;
    Answer answer = Answer::Any;
    std::string person;       // the favour key courted: the talk about them, their places, their choices
    int hubTrips = 2;         // side trips from the hub a month: 0..hubTrips-1
    bool holidays = false;    // may plan the holiday trip
    bool careful = true;      // rests before she falls ill, works when money runs short
    std::vector<int> places;  // outing places preferred (the town map's place ids)
    // A course of the plan that is still locked is replaced by the course whose blocks open it, as a
    // player who reads the planner's notice would do; otherwise the plan takes only what is open.
    bool prepare = false;
    int parent = 0;  // the parent she picks: 1 the father, -1 the mother, 0 either

    static bool isClass(int id);
    static bool isJob(int id);

    // The plan of `name` for a playthrough of `seed` ("mixed" and the seeded plans draw from it).
    static bool parse(const std::string& name, unsigned seed, BotPlan& plan);
    // Every name parse accepts, for the help text and the option check.
    static std::string names();
    // Whether `name` is a plan name (independent of the seed).
    static bool known(const std::string& name);
};
