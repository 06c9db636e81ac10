/*
 * Seals a set of preference values with a record holding a commit count and a CRC-32 over that
 * count and the values. make builds the record's text, and take removes it from the loaded values,
 * then recomputes the sum. Values without a record pass, with present left unset by take.
 */
#include "platform/StoreCheck.h"

#include <cinttypes>
#include <cstdio>

namespace eng {

const char* const StoreCheck::kKey = "storeCheck";

namespace {

uint32_t crcOfValues(const PrefsValues& values, uint64_t commits) {
    // Lengths go in too, so that moving bytes between a key and its value changes the sum.
    uint32_t crc = StoreCheck::crc32(std::to_string(commits));
    for (const auto& [key, entry] : values) {
        // Key "ab" of type 'i' with value "5" adds "2:abi1:" and then "5".
        const std::string head =
            std::to_string(key.size()) + ":" + key + entry.first + std::to_string(entry.second.size()) + ":";
        crc = StoreCheck::crc32(head, crc);
        crc = StoreCheck::crc32(entry.second, crc);
    }
    return crc;
}

}  // namespace

uint32_t StoreCheck::crc32(const std::string& data, uint32_t crc) {
    static uint32_t table[256];
    static bool ready = [] {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return true;
    }();
    (void)ready;
    // Inverting on entry and exit lets a result be passed back in: crc32(b, crc32(a)) equals
    // crc32(a + b).
    crc = ~crc;
    for (unsigned char byte : data) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string StoreCheck::make(const PrefsValues& values, uint64_t commits) {
    char text[48];
    std::snprintf(text, sizeof text, "1 %" PRIu64 " %08" PRIx32, commits, crcOfValues(values, commits));
    return text;
}

bool StoreCheck::take(PrefsValues& values, StoreCheck& check, std::string& why) {
    check = StoreCheck();
    auto it = values.find(kKey);
    if (it == values.end()) return true;
    // Copied first, because erase destroys the entry.
    const std::string record = it->second.second;
    values.erase(it);
    check.present = true;
    uint64_t commits = 0;
    uint32_t crc = 0;
    char tail = 0;
    // The final %c catches trailing text: a good record converts two fields, one with extra
    // characters three.
    if (std::sscanf(record.c_str(), "1 %" SCNu64 " %" SCNx32 "%c", &commits, &crc, &tail) != 2) {
        why = "its check record \"" + record + "\" is not one";
        return false;
    }
    check.commits = commits;
    if (crcOfValues(values, commits) != crc) {
        why = "what it holds does not match its check record";
        return false;
    }
    return true;
}

}  // namespace eng
