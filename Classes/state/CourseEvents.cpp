#include "state/CourseEvents.h"

#include <cstdlib>

#include "base/Clock.h"
#include "base/Random.h"
#include "foundation/Plists.h"

int CourseEvents::courseListEvent(const std::string& list, const std::string& course, int fallback) {
    const int id = drawVariant(list + "/" + course, Plists::get(list + ".plist").get(course).asString());
    return id == 0 ? fallback : id;
}

int CourseEvents::drawVariant(const std::string& key, const std::string& entry) {
    return variants().drawFor(key, entry, static_cast<long>(eng::Random::gameSeededNow().next()));
}

int CourseEvents::scriptFor(int eventId) {
    const std::string id = std::to_string(eventId);
    const std::string entry = Plists::get("EventVariants.plist").get(id).asString();
    if (entry.empty()) return eventId;  // most events: no draw, the random sequence left alone
    const int script = drawVariant("event/" + id, entry);
    return script == 0 ? eventId : script;
}

void CourseEvents::belongTo(int playthroughStamp) {
    if (variantsStamp_ == playthroughStamp) return;
    variants_.clear();
    variantsStamp_ = playthroughStamp;
}
