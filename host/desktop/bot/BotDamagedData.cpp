// The log lines that report damaged data: a table, a plist, a picture, a sound or the save that could
// not be read whole. The bot counts each as a problem (the game goes on, but without what was lost).
#include <cstring>

#include "bot/Bot.h"

bool Bot::reportsDamagedData(const std::string& line) {
    // Lines that start so.
    static const char* const kStarts[] = {
        "broken plist ",      // a plist libplist cannot read, or one nested too deep
        "data file ",         // "... is not valid Base64; no lines read"
        "reward row ",        // "... not found"
        "saved entry ",       // a dictionary entry of the save without its value
        "slot string has ",   // a slot string short of items
        "world string has ",  // a world string short of items
        "saved value ",       // a loaded value outside its range, clamped
        "frame sheet ",       // a frame sheet without frames, or a frame without its rectangle
        "cannot decode picture ",
        "audio: cannot decode ",
        "particles: cannot read ",
        "figure ",     // "... body frame ... is missing"
        "event row ",  // a date cell that is not years|months|days
        "tipstrings.plist: ",
        "rolling_raffle.plist: ",
        "album: no end-table row ",
        "festival results: no row ",
        "talk topic ",      // "... no talk event for year ..."
        "interface text ",  // "... is missing"
    };
    for (const char* start : kStarts)
        if (line.compare(0, std::strlen(start), start) == 0) return true;
    // Lines that say so further in.
    static const char* const kContains[] = {
        ".plist names no event for course ",
        " is locked and has no notice text",
    };
    for (const char* part : kContains)
        if (line.find(part) != std::string::npos) return true;
    return false;
}
