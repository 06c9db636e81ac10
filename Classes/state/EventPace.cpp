/*
 * Pace settings are kept through BoPoint, and speeds are clamped on saving as well as on loading,
 * so the tables indexed by speed - 1 stay in range. Read rows are packed four to a hexadecimal
 * digit in one string per event: markRead sets a row's bit, and isRead fetches the string and lets
 * isReadIn test it. Both sides share the same digit and bit arithmetic, so they have to change
 * together.
 */
#include "state/EventPace.h"

#include <cstdio>

#include "foundation/BoPoint.h"

namespace {

const char* const kAutoSpeedKey = "autoSpeed";
const char* const kTextSpeedKey = "textSpeed";
const char* const kSkipUnreadKey = "skipUnread";
const int kMaxRow = 4096;  // longer scripts are not tracked past this row

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;  // a stray character reads as four unread rows
}

}  // namespace

int EventPace::clampSpeed(int speed) {
    return speed >= kSlow && speed <= kFast ? speed : kNormal;
}

bool EventPace::skipsUnread() {
    return BoPoint::loadBoolFromXML(kSkipUnreadKey);
}

void EventPace::setSkipsUnread(bool on) {
    BoPoint::saveBoolToXML(on, kSkipUnreadKey);
}

int EventPace::autoSpeed() {
    if (!BoPoint::hasKey(kAutoSpeedKey)) return kNormal;
    return clampSpeed(BoPoint::loadIntegerFromXML(kAutoSpeedKey));
}

int EventPace::textSpeed() {
    if (!BoPoint::hasKey(kTextSpeedKey)) return kNormal;
    return clampSpeed(BoPoint::loadIntegerFromXML(kTextSpeedKey));
}

void EventPace::setAutoSpeed(int speed) {
    BoPoint::saveIntegerToXML(clampSpeed(speed), kAutoSpeedKey);
}

void EventPace::setTextSpeed(int speed) {
    BoPoint::saveIntegerToXML(clampSpeed(speed), kTextSpeedKey);
}

size_t EventPace::characters(const std::string& text) {
    size_t n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx; counting the other bytes gives one per code
    // point, so "é" (C3 A9) counts 1.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Ten characters at normal speed wait 1.0 + 0.08 * 10 = 1.8 seconds.
float EventPace::autoDelay(const std::string& text, int speed) {
    static const float kBase[] = {1.6f, 1.0f, 0.6f};
    static const float kPerCharacter[] = {0.12f, 0.08f, 0.05f};
    const int i = clampSpeed(speed) - 1;
    return kBase[i] + kPerCharacter[i] * static_cast<float>(characters(text));
}

int EventPace::narrationStep(int speed) {
    static const int kSteps[] = {1, 2, 4};
    return kSteps[clampSpeed(speed) - 1];
}

int EventPace::narrationInterval(int speed) {
    static const int kFrames[] = {60, 30, 15};
    return kFrames[clampSpeed(speed) - 1];
}

std::string EventPace::readRows(const Dict& seen, int eventId) {
    return seen.value(std::to_string(eventId));
}

bool EventPace::isReadIn(const std::string& rows, int row) {
    if (row < 1 || row > kMaxRow) return false;
    const size_t digit = static_cast<size_t>(row - 1) / 4;
    if (digit >= rows.size()) return false;
    // Row 6 is bit 1 of digit 1: in "02" that digit is 2, and 2 >> 1 gives 1, so the row is read.
    return (hexValue(rows[digit]) >> ((row - 1) % 4)) & 1;
}

bool EventPace::isRead(const Dict& seen, int eventId, int row) {
    return isReadIn(readRows(seen, eventId), row);
}

void EventPace::markRead(Dict& seen, int eventId, int row) {
    if (row < 1 || row > kMaxRow || eventId == 0) return;
    const std::string key = std::to_string(eventId);
    std::string rows = seen.value(key);
    const size_t digit = static_cast<size_t>(row - 1) / 4;
    // Padding with '0' leaves the skipped rows unread.
    if (rows.size() <= digit) rows.resize(digit + 1, '0');
    const int value = hexValue(rows[digit]) | (1 << ((row - 1) % 4));
    rows[digit] = "0123456789abcdef"[value];
    // A row already marked changes nothing, so the dictionary is not written again.
    if (const std::string* old = seen.get(key); old && *old == rows) return;
    // setInPlace keeps the event's place in the saved order; a new event goes to the end.
    if (seen.contains(key))
        seen.setInPlace(key, rows);
    else
        seen.set(key, rows);
}
