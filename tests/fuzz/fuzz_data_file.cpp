// The data-file reader: any file text deciphers or is refused, and its lines cut into cells; any plain
// text enciphers and deciphers back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "data/CSVParse.h"
#include "data/DataCipher.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CSVParse csv;
    csv.openText(text, "fuzz.csv");
    for (const std::string& line : csv.lines) CSVParse::cells(line);

    const std::string key = DataCipher::defaultKey();
    std::string plain;
    fuzzCheck(DataCipher::decipher(DataCipher::encipher(text, key), key, plain) && plain == text,
              "encipher then decipher changed the text");
    return 0;
}
