#pragma once
// Scripts told in turns. A list entry names variants joined by "|" ("41|4101|4102"); each draw takes
// one that is not the one drawn last and has played least so far in this playthrough, so a scene met
// often comes round evenly instead of by luck. "EventVariants.plist" gives such an entry for an event
// id the game raises by number: the event keeps its id, and the script played is the variant drawn.
#include <map>
#include <string>
#include <vector>

class EventVariants {
  public:
    // The positive ids of an entry, in order; parts that are empty or not a number are skipped.
    static std::vector<int> ids(const std::string& entry);
    // A variant of `entry`: never `last` while there is another, the fewest `plays` among the rest, `r`
    // choosing among equals (any value, negative too). 0 when the entry names none.
    static int draw(const std::string& entry, int last, const std::map<int, int>& plays, long r);

    // Per playthrough: the variant each list gave last ("DailyEvent/1", "event/41") and the times each
    // script played. Not saved; a new or loaded game starts them over.
    int drawFor(const std::string& key, const std::string& entry, long r);
    void played(int scriptId) { ++plays_[scriptId]; }
    int plays(int scriptId) const;
    void clear();

  private:
    std::map<std::string, int> last_;
    std::map<int, int> plays_;
};
