#pragma once
// Which script plays, told in turns (EventVariants): the events a course list ("FirstEvent",
// "DailyEvent", "EndEvent"...) names for a course, the variants of a place's or a talk's list, and the
// script of an event that "EventVariants.plist" gives variants. What was drawn and played belongs to
// the playthrough under way and starts over with the next one.
#include <string>

#include "state/EventVariants.h"

class CourseEvents {
  public:
    // The event a course list names for `course`, a variant drawn that is not the one this list gave
    // last for it; `fallback` when the list names none.
    int courseListEvent(const std::string& list, const std::string& course, int fallback = 0);
    // A variant of `entry` ("a|b|c") for the list `key`, drawn as EventVariants does; 0 for none.
    int drawVariant(const std::string& key, const std::string& entry);
    // The script that plays event `eventId`: a variant its EventVariants.plist entry names, else its own.
    // An entry keyed "ID/G" tells the event while she is in age group G (1: 12–13, 2: 14–15, 3: 16–18)
    // and comes before the plain "ID" entry.
    int scriptFor(int eventId, int ageGroup = 0);
    // What the playthrough under way has drawn and played.
    EventVariants& variants() { return variants_; }
    // Starts the draws over when `playthroughStamp` is not the playthrough they belong to.
    void belongTo(int playthroughStamp);

  private:
    EventVariants variants_;
    int variantsStamp_ = -1;  // the player's playthroughStamp `variants_` belongs to
};
