// pack IN OUT: plain CSV to a data file (RC4 with the key, then Base64 in lines of 76).
#include <cstdio>
#include <string>

#include "Command.h"
#include "common/Files.h"
#include "data/DataCipher.h"
#include "platform/FileUtils.h"

namespace {

// The key in inv has already been checked by main. Returns 2 for wrong arguments and 1 when a file
// cannot be read or written.
int pack(const sproutdata::Invocation& inv) {
    if (inv.args.size() != 2) {
        std::fprintf(stderr, "usage: sprout-data pack IN OUT\n");
        return 2;
    }
    const std::string& in = inv.args[0];
    const std::string& out = inv.args[1];
    std::string plain;
    if (!eng::FileUtils::readFile(in, plain)) {
        std::fprintf(stderr, "sprout-data pack: cannot read %s\n", in.c_str());
        return 1;
    }
    // This is a warning and not an error: the whole text, zero byte included, is still packed.
    if (plain.find('\0') != std::string::npos)
        std::fprintf(stderr,
                     "sprout-data pack: warning: %s holds a zero byte; the game reads only up to it\n",
                     in.c_str());
    // The input is completely read and enciphered before OUT is written.
    if (!tools::writeFileAtomically(out, DataCipher::encipher(plain, inv.key))) {
        std::fprintf(stderr, "sprout-data pack: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

// Constructed during static initialisation, so the command is in the table before main looks it
// up.
sproutdata::RegisterCommand registerPack("pack", "pack IN OUT      encipher a plain CSV file", pack);

}  // namespace
