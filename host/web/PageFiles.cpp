// What the page tells the game about the pack's later pieces.
#include <emscripten.h>

#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

extern "C" {

// A data package has been unpacked into the content folder: its files are no longer on their way,
// and music asked for meanwhile starts.
EMSCRIPTEN_KEEPALIVE void sprout_files_arrived() {
    eng::FileUtils& files = eng::FileUtils::instance();
    const size_t before = files.arriving().pendingCount();
    files.refreshArriving();
    eng::logDebug("a piece of the pack has come: %zu files, %zu still on their way",
                  before - files.arriving().pendingCount(), files.arriving().pendingCount());
    eng::AudioEngine::instance().playArrivedMusic();
}
}
