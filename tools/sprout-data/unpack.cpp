// unpack IN OUT: a data file back to its plain text.
#include <cstdio>
#include <string>

#include "Command.h"
#include "common/Files.h"
#include "data/DataCipher.h"
#include "platform/FileUtils.h"

namespace {

// The counterpart of pack, with the same argument order and exit codes: 2 for wrong arguments, 1
// when reading, deciphering or writing fails.
int unpack(const sproutdata::Invocation& inv) {
    if (inv.args.size() != 2) {
        std::fprintf(stderr, "usage: sprout-data unpack IN OUT\n");
        return 2;
    }
    const std::string& in = inv.args[0];
    const std::string& out = inv.args[1];
    std::string text;
    if (!eng::FileUtils::readFile(in, text)) {
        std::fprintf(stderr, "sprout-data unpack: cannot read %s\n", in.c_str());
        return 1;
    }
    std::string plain;
    // Deciphering fills a separate string, and a failure returns before OUT is touched, so an
    // existing output file is kept.
    if (!DataCipher::decipher(text, inv.key, plain)) {
        std::fprintf(stderr, "sprout-data unpack: %s is not valid Base64\n", in.c_str());
        return 1;
    }
    if (!tools::writeFileAtomically(out, plain)) {
        std::fprintf(stderr, "sprout-data unpack: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

// A static object, constructed before main searches the command table.
sproutdata::RegisterCommand registerUnpack("unpack", "unpack IN OUT    decipher a data file to plain text",
                                           unpack);

}  // namespace
