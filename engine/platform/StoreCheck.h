#pragma once
// The preference store's own record of what it holds: a commit count and a CRC-32 over every other key,
// its type and its value, written with each commit under one key of its own. A store whose record does
// not match what it holds was changed behind the store's back (a damaged byte) and counts as damaged.
#include <cstdint>
#include <string>

#include "platform/PrefsDatabase.h"

namespace eng {

struct StoreCheck {
    static const char* const kKey;

    uint64_t commits = 0;  // how many commits the store has seen; the higher of two copies is the newer
    bool present = false;  // a store written before the record existed has none

    // The record's value for `values` (which must not hold the record) after `commits` commits.
    static std::string make(const PrefsValues& values, uint64_t commits);
    // Takes the record out of `values` into `check`; false (with `why`) when it does not match them.
    static bool take(PrefsValues& values, StoreCheck& check, std::string& why);
    static uint32_t crc32(const std::string& data, uint32_t crc = 0);
};

}  // namespace eng
