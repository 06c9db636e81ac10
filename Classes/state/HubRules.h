#pragma once
// The decisions of the main hub that depend only on the player record: which month-start check acts,
// which talk event a topic plays, whether the child is tired or ill, and the hospital's price.
#include <string>
#include <vector>

#include "data/OrderedDict.h"

class Player;

class HubRules {
  public:
    // What the month-start checks do, the first check that acts deciding.
    struct MonthStart {
        enum Kind {
            Nothing,   // a check acted by doing nothing more this time (months 7 and 8)
            Endings,   // the playthrough is finished
            Banner,    // a festival banner: `picture`, then `flag` goes into monthFlags
            Event,     // raise `eventId`; `marker` (when set) goes into seenEvents; save
            Tiredness  // no check acted: the tiredness check follows
        };
        Kind kind = Tiredness;
        std::string picture;
        std::string flag;
        int eventId = 0;
        std::string marker;
    };
    static MonthStart monthStart(const Player& player);

    // Talk topics 1..3: the first of the five event ids the topic plays now (by naughtiness and year),
    // or 0 when there is none (a topic outside 1..3; topics 2 and 3 after year 6).
    static int talkGroup(int topic, const Player& player);
    // The topic's group as a list of variants ("201|202|203|204|205"), "" when there is none.
    static std::string talkList(int topic, const Player& player);
    // The same read through the talk table (talk.csv, rows in the event tables' shape): a talk whose row
    // does not fit her now is left out, and a row whose "group" names the group's first talk adds its
    // talk to it. When nothing of topic 2 or 3 fits, the everyday talks of topic 1 are told instead.
    static std::string talkList(int topic, const Player& player, const std::vector<Dict>& conditions);
    // The event of `draw` (any non-negative random number) in the topic's group, or 0.
    static int talkEvent(int topic, const Player& player, long draw);
    // Whether the topic counts its events as seen on the hub (the kind talks of topic 1).
    static bool talkRecordsSeen(int topic, const Player& player);

    // The tiredness check: 32 when the child falls ill, 30 for a warning, 0 for nothing. Stamina and
    // tiredness count in whole points.
    static int tirednessEvent(const Player& player);
    // The hospital's price: whole points of tiredness times ten.
    static int hospitalPrice(const Player& player);

    // Whole points of an attribute ("50.9" is 50; missing is 0).
    static int points(const Player& player, const std::string& key);
};
