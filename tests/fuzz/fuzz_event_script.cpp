// The event-script loader: any deciphered script text cuts into rows whose commands, arguments,
// jumps and narration pieces read without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "data/CSVParse.h"
#include "state/EventScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The input is taken as script text that is already deciphered, so only the cutting and
    // reading run here.
    const std::vector<EventScript::Row> rows = EventScript::parse(CSVParse::splitLines(text));
    for (const EventScript::Row& row : rows) {
        EventScript::command(row);
        EventScript::jump(row);
        // Four arguments are asked of each row however few cells the input gave it, so short and
        // empty rows are read too.
        for (size_t n = 0; n < 4; ++n) EventScript::argument(row, n);
        const std::string line = EventScript::argument(row, 0);
        size_t total = 0;
        for (const std::string& piece : EventScript::narrationPieces(line)) total += piece.size();
        // Sizes are in bytes: a 10-byte line may give pieces of 11 bytes in total, not 12.
        fuzzCheck(total <= line.size() + 1, "narration pieces hold more than their line", line);
        EventScript::utf8Characters(line);
    }
    return 0;
}
