// Narration pieces of long lines: the input is kept-together words (one a line) up to an empty line, then
// the narration line; the first byte picks the piece length. The pieces give back the line whole, none
// is longer than asked, and the time stays linear in the line's length (the harness's slow-unit limit).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "state/EventScript.h"
#include "text/TextLayout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t perPiece = 1 + data[0] % 40;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = text.find("\n\n");
    std::vector<std::string> words;
    std::string line = text;
    if (split != std::string::npos) {
        for (size_t pos = 0; pos < split;) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos || end > split) end = split;
            words.push_back(text.substr(pos, end - pos));
            pos = end + 1;
        }
        line = text.substr(split + 2);
    }
    eng::TextLayout::setKeepTogether(words);
    const StringArray pieces = EventScript::narrationPieces(line, perPiece);
    std::string joined;
    for (const std::string& piece : pieces) {
        fuzzCheck(EventScript::utf8Characters(piece).size() <= perPiece, "a piece is longer than asked",
                  piece);
        joined += piece;
    }
    fuzzCheck(joined == line, "the pieces do not give back the line", joined, line);
    eng::TextLayout::setKeepTogether({});
    return 0;
}
