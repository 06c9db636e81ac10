#pragma once
// How an event moves on without a tap: the pause auto leaves after a line, and which rows skip may run
// through (rows read before, kept per event as a bit string in the world's seenLines).
#include <string>

#include "data/OrderedDict.h"

class EventPace {
  public:
    // The pace settings "autoSpeed" and "textSpeed": 1 slow, 2 normal (the default), 3 fast.
    enum Speed { kSlow = 1, kNormal = 2, kFast = 3 };
    static int autoSpeed();
    static int textSpeed();
    static void setAutoSpeed(int speed);
    static void setTextSpeed(int speed);
    // A stored value outside 1..3 reads as normal.
    static int clampSpeed(int speed);
    // The setting "skipUnread": skip runs through lines not read before too (off unless set).
    static bool skipsUnread();
    static void setSkipsUnread(bool on);

    // Seconds auto waits after showing `text`: a base pause and a share per character (UTF-8 code
    // point), longer when slow, shorter when fast.
    static float autoDelay(const std::string& text, int speed);
    // Pixels the narration rises a frame, and frames between two of its lines, at a text speed.
    static int narrationStep(int speed);
    static int narrationInterval(int speed);

    // Characters of a UTF-8 text (a broken byte counts as one).
    static size_t characters(const std::string& text);

    // Read rows: `seen` maps an event id to a bit string of its rows (1-based), as hexadecimal digits,
    // bit 0 of the first digit being row 1.
    static bool isRead(const Dict& seen, int eventId, int row);
    static void markRead(Dict& seen, int eventId, int row);
    // The bit string of an event (empty when none of its rows was read).
    static std::string readRows(const Dict& seen, int eventId);
    static bool isReadIn(const std::string& rows, int row);
};
