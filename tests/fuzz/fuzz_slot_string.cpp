// The slot string parser: any text loads without fault, and what it saves loads back to the same string.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/UserDefault.h"
#include "state/Player.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzSetUp();
    // Each Player() writes the first-run defaults: in memory, not through the disk.
    eng::UserDefault::instance().openInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Player* first = new Player();
    first->parseSlotString(text);
    const std::string saved = first->slotString();
    Player* second = new Player();
    second->parseSlotString(saved);
    const std::string again = second->slotString();
    first->release();
    second->release();
    fuzzCheck(again == saved, "a saved slot string does not load back", saved, again);
    return 0;
}
