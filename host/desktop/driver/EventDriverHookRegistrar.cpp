// Installs the story-event hook of finish-events when sprout starts (sprout links host/desktop whole).
#include "driver/EventDriverCommands.h"

namespace {
const bool registered = [] {
    installStoryEventHook();
    return true;
}();
}  // namespace
