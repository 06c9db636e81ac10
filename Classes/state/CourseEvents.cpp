/*
 * Turns a course or event into the script to play by looking up its variant entry and letting
 * EventVariants draw from it under a text key that keeps each entry's turns apart.
 */
#include "state/CourseEvents.h"

#include <cstdlib>

#include "base/Clock.h"
#include "base/Random.h"
#include "foundation/Plists.h"

// The list name is part of the key, so one course has separate turns in two lists.
int CourseEvents::courseListEvent(const std::string& list, const std::string& course, int fallback) {
    const int id = drawVariant(list + "/" + course, Plists::get(list + ".plist").get(course).asString());
    return id == 0 ? fallback : id;
}

int CourseEvents::drawVariant(const std::string& key, const std::string& entry) {
    return variants().drawFor(key, entry, static_cast<long>(eng::Random::gameSeededNow().next()));
}

int CourseEvents::scriptFor(int eventId, int ageGroup) {
    const eng::PlistValue& lists = Plists::get("EventVariants.plist");
    std::string key = std::to_string(eventId) + "/" + std::to_string(ageGroup);
    std::string entry = ageGroup > 0 ? lists.get(key).asString() : std::string();
    if (entry.empty()) {
        key = std::to_string(eventId);
        entry = lists.get(key).asString();
    }
    if (entry.empty()) return eventId;  // most events: no draw, the random sequence left alone
    // Event 120 in group 2 draws under "event/120/2" if that entry exists, otherwise under
    // "event/120"; the two keep separate turns.
    const int script = drawVariant("event/" + key, entry);
    return script == 0 ? eventId : script;
}

void CourseEvents::belongTo(int playthroughStamp) {
    // Repeated calls with the same stamp keep the draws.
    if (variantsStamp_ == playthroughStamp) return;
    variants_.clear();
    variantsStamp_ = playthroughStamp;
}
